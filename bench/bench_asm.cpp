// Speed of tarrasm's engine on 10,000-line programs: one written out
// plainly, the same amount of source made of macro calls, and one spread
// over include files. The target is under 60 ms for 10,000 lines, and
// macros and includes must not make the time grow faster than the source:
// each runs at 2,500, 5,000, 10,000 and 20,000 lines (20,000 lines of this
// code fill most of the 64 KB), whose times should stay in proportion.
#include "assembler.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// About ten lines of a typical program: labels, instructions of every
// kind, data, comments, forward references.
std::string block(int n)
{
    const std::string i = std::to_string(n);
    return "* block " + i + "\n"
           "b" + i + "    LDX  #t" + i + "        ; table of this block\n"
           "l" + i + "    LDA  ,X+\n"
           "        BEQ  d" + i + "\n"
           "        CMPA #'A\n"
           "        BNE  l" + i + "\n"
           "        LEAY t" + i + ",PCR\n"
           "        PSHS A,B,X\n"
           "d" + i + "    STA  <$40\n"
           "        PULS A,B,X,PC\n"
           "t" + i + "    FCB  1,2,3,0\n";
}

constexpr int linesPerBlock = 11;

// Blocks restart at $0100 every 4,000 lines or so: the 64 KB address space
// holds only that much of this code, and the largest case is 40,000 lines.

std::string plainProgram(int lines)
{
    std::string source = "        ORG  $0100\n";
    for (int n = 0; n * linesPerBlock < lines; ++n)
        source += block(n);
    return source;
}

// As many statements, made by calls of a nine-line macro (with \@ labels):
// a tenth of the source lines, expanded.
std::string macroProgram(int lines)
{
    std::string source =
        "copy    MACRO\n"
        "l\\@     LDA  ,X+\n"
        "        BEQ  d\\@\n"
        "        CMPA #\\1\n"
        "        BNE  l\\@\n"
        "        LEAY \\2,PCR\n"
        "        PSHS A,B,X\n"
        "d\\@     STA  <$40\n"
        "        PULS A,B,X\n"
        "        NOP\n"
        "        ENDM\n"
        "        ORG  $0100\n"
        "here    NOP\n";
    for (int n = 0; n < lines / 10; ++n)
        source += "        copy 'A,here\n";
    return source;
}

void assemble(benchmark::State &state, const std::vector<SourceText> &sources, const AssemblerOptions &options)
{
    for (auto _ : state) {
        const AssemblerResult result = CAssembler(options).assemble(sources);
        if (!result.ok())
            state.SkipWithError(result.errors.front().message.c_str());
        benchmark::DoNotOptimize(result.memory.data());
    }
    state.counters["lines"] = double(state.range(0));
}

void plain(benchmark::State &state)
{
    assemble(state, {{"plain.asm", plainProgram(int(state.range(0)))}}, {});
}

void macros(benchmark::State &state)
{
    assemble(state, {{"macros.asm", macroProgram(int(state.range(0)))}}, {});
}

// The plain program cut into files of 1,000 lines, each included by the
// main file.
void includes(benchmark::State &state)
{
    const std::string whole = plainProgram(int(state.range(0)));
    std::map<std::string, std::string> files;
    std::string main;
    size_t start = 0;
    for (int part = 0; start < whole.size(); ++part) {
        size_t end = start;
        for (int line = 0; line < 1000 && end < whole.size(); ++line)
            end = whole.find('\n', end) + 1;
        const std::string name = "part" + std::to_string(part) + ".asm";
        files[name] = whole.substr(start, end - start);
        main += "        INCLUDE \"" + name + "\"\n";
        start = end;
    }
    AssemblerOptions options;
    options.readFile = [files](const std::string &path, std::string &text, std::string &error) {
        const auto it = files.find(path);
        if (it == files.end()) {
            error = "missing";
            return false;
        }
        text = it->second;
        return true;
    };
    assemble(state, {{"main.asm", main}}, options);
}

BENCHMARK(plain)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(macros)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(includes)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
