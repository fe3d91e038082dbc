// Reading outside input costs time and memory in proportion to the input,
// and no more than the size limit allows. Each reader runs on inputs of 1x,
// 2x, 4x and 8x a base size, and Google Benchmark fits the times to O(N):
// the "_BigO" line gives the cost per unit of input and "_RMS" how far the
// times stray from a straight line (a few percent when they are linear).
// The counter "bytes_kept_per_input_byte" is the memory a reader keeps for
// what it read (key script items, program blocks), which must not grow
// with the size either.
//
//   - the bounded reader on a text file (the text rule checked on the way);
//   - a key script of digits, the worst case for items per byte;
//   - a tarrasm listing typed as keys;
//   - S-records parsed into a program;
//   - the assembler on a plain source and on a macro-heavy one;
//   - a macro that doubles its argument at every call: stopped at its cap,
//     so its cost stays flat whatever the nesting asks for.
#include "assembler.h"
#include "boundedfile.h"
#include "keyscript.h"
#include "output.h"
#include "programloader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void BoundedTextRead(benchmark::State &state)
{
    const std::string path = "/tmp/bench_inputs_" + std::to_string(getpid()) + ".txt";
    {
        std::string text;
        while (text.size() < size_t(state.range(0)))
            text += "0100: 86 2A C6 05 3F  # a line of a key script\n";
        text.resize(size_t(state.range(0)));  // the largest case is the limit itself
        std::FILE *file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    boundedfile::Options options;
    options.text = true;
    std::string content;
    for (auto _ : state) {
        const boundedfile::Outcome outcome = boundedfile::read(path, content, options);
        if (!outcome.ok())
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(content.data());
    }
    std::remove(path.c_str());
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BoundedTextRead)->RangeMultiplier(2)->Range(1 << 20, 8 << 20)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void KeyScriptOfDigits(benchmark::State &state)
{
    const std::string text(size_t(state.range(0)), '7');
    size_t kept = 0;
    for (auto _ : state) {
        const KeyScript script = keyscript::parse(text);
        kept = script.items.capacity() * sizeof(KeyScriptItem);
        benchmark::DoNotOptimize(script.items.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes_kept_per_input_byte"] = double(kept) / double(state.range(0));
}
BENCHMARK(KeyScriptOfDigits)->RangeMultiplier(2)->Range(1 << 20, 8 << 20)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

std::string listingOf(int lines)
{
    AssemblerOptions options;
    std::string source = " ORG $0100\n";
    for (int i = 0; i < lines; ++i)
        source += "l" + std::to_string(i) + " LDA #" + std::to_string(i % 200) + " ; load\n";
    return formatListing(CAssembler(options).assemble(source));
}

void TarrasmListingAsKeys(benchmark::State &state)
{
    const std::string listing = listingOf(int(state.range(0)));
    size_t kept = 0;
    for (auto _ : state) {
        const KeyScript script = keyscript::parse(listing, {true});
        if (!script.ok())
            state.SkipWithError("refused");
        kept = script.items.capacity() * sizeof(KeyScriptItem);
        benchmark::DoNotOptimize(script.items.data());
    }
    state.SetComplexityN(int64_t(listing.size()));
    state.counters["bytes_kept_per_input_byte"] = double(kept) / double(listing.size());
}
BENCHMARK(TarrasmListingAsKeys)->RangeMultiplier(2)->Range(2500, 20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void SRecordsParsed(benchmark::State &state)
{
    // S3 records of one byte each, every address of the RAM at most once:
    // 2,048 records is the whole RAM.
    const int records = int(state.range(0));
    std::string text;
    char line[64];
    for (int i = 0; i < records; ++i) {
        const unsigned address = unsigned(i) & 0x7FF;
        const unsigned sum = 0x06 + (address >> 8) + (address & 0xFF) + 0xAA;
        std::snprintf(line, sizeof line, "S306%08X%02X%02X\n", address, 0xAAu, ~(sum) & 0xFF);
        text += line;
    }
    const std::string &content = text;
    for (auto _ : state) {
        programloader::Program program;
        programloader::Error error;
        benchmark::DoNotOptimize(programloader::parseText(content, &program, &error));
    }
    state.SetComplexityN(int64_t(content.size()));
}
BENCHMARK(SRecordsParsed)->RangeMultiplier(2)->Range(256, 2048)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

std::string plainSource(int lines)
{
    std::string source = " ORG $0100\n";
    for (int i = 0; i < lines; ++i)
        source += (i % 4000 == 3999 ? " ORG $0100\n" : "") + std::string("l") + std::to_string(i) + " LDA #1\n";
    return source;
}

void AssemblePlain(benchmark::State &state)
{
    AssemblerOptions options;
    options.keepListing = false;
    const std::string source = plainSource(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CAssembler(options).assemble(source).passes);
    state.SetComplexityN(int64_t(source.size()));
}
BENCHMARK(AssemblePlain)->RangeMultiplier(2)->Range(2500, 20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Each call expands to five lines: the expansion grows with the source.
void AssembleMacroCalls(benchmark::State &state)
{
    AssemblerOptions options;
    options.keepListing = false;
    std::string source = "five MACRO\n NOP\n NOP\n NOP\n NOP\n NOP\n ENDM\n ORG $0100\n";
    for (int i = 0; i < state.range(0); ++i)
        source += (i % 10000 == 9999 ? " ORG $0100\n" : "") + std::string(" five\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(CAssembler(options).assemble(source).passes);
    state.SetComplexityN(int64_t(source.size()));
}
BENCHMARK(AssembleMacroCalls)->RangeMultiplier(2)->Range(2500, 20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// `grow \1\1` doubles its text at every level: capped, the cost is the cap's
// whatever the argument's length.
void AssembleGrowingMacro(benchmark::State &state)
{
    AssemblerOptions options;
    options.keepListing = false;
    const std::string source =
        "grow MACRO\n grow \\1\\1\n ENDM\n grow " + std::string(size_t(state.range(0)), 'A') + "\n";
    for (auto _ : state) {
        const AssemblerResult result = CAssembler(options).assemble(source);
        if (result.ok())
            state.SkipWithError("not stopped");
        benchmark::DoNotOptimize(result.errors.data());
    }
}
BENCHMARK(AssembleGrowingMacro)->RangeMultiplier(4)->Range(1, 1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
