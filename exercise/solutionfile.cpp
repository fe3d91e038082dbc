/*
 * Turns a solution given as a file argument, or as source text, into a program of byte blocks with
 * a start address and symbols. loadSolution first separates an @ address from the path, then reads
 * the content under one size limit and sends it either to the assembler or to the program loader.
 * The two routes fill the same Solution: assembleSolution builds the blocks from the assembler's
 * memory image, while fromLoader copies the loader's blocks and adds the labels of a .sym file.
 * Each step that fails returns at once through refused, with its reason in French and English.
 */
#include "solutionfile.h"

#include "englishtext.h"

#include "hexnumber.h"

#include "assembler.h"
#include "boundedfile.h"
#include "programloader.h"
#include "symboltable.h"

#include <sys/stat.h>

namespace exercise {

namespace {

// Only the text is lowered, so the suffix must be given in lower case: "PROG.ASM" ends with
// ".asm", but nothing would match ".ASM".
bool endsWith(const std::string &text, const std::string &suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// The whole file through the bounded reader; sources must be text.
bool readWhole(const std::string &path, bool text, std::string *content, Words *why)
{
    boundedfile::Options options;
    options.limit = maxSolutionSize;
    options.text = text;
    const boundedfile::Outcome outcome = boundedfile::read(path, *content, options);
    if (!outcome.ok()) {
        *why = {boundedfile::describeFrench(outcome), boundedfile::describeEnglish(outcome)};
        return false;
    }
    return true;
}

// Leaves `ready` untouched; only the paths that reach their end set it to true.
Solution refused(const std::string &file, const Words &problem)
{
    Solution solution;
    solution.file = file;
    solution.problem = problem.french;
    solution.problemEnglish = problem.english;
    return solution;
}


// The loader's program as ours; the symbols file beside it, if any.
Solution fromLoader(const std::string &file, const std::string &path, const programloader::Program &loaded)
{
    Solution solution;
    solution.file = file;
    for (const programloader::Block &block : loaded.blocks)
        solution.program.blocks.push_back(
            {block.address, block.bytes});
    solution.program.hasStart = loaded.hasStart;
    solution.program.start = loaded.start;

    // The extension is replaced only when the last dot lies after the last slash: "dir/prog.s19"
    // gives "dir/prog.sym", while "v1.2/prog" has its dot in the folder name and gives
    // "v1.2/prog.sym".
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    const std::string symbolPath =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path) +
        ".sym";
    struct stat info;
    // A missing symbols file is no fault and leaves the program without labels, but one that
    // exists and can't be read or parsed refuses the whole solution. A program file itself named
    // .sym is not taken as its own symbols.
    if (symbolPath != path && stat(symbolPath.c_str(), &info) == 0) {
        std::string text;
        Words why;
        if (!readWhole(symbolPath, true, &text, &why))
            return refused(file, {symbolPath + " : " + why.french, symbolPath + ": " + why.english});
        std::vector<CSymbolTable::Symbol> symbols;
        FileError fault;
        if (!CSymbolTable::parse(text, &symbols, &fault))
            return refused(file, {symbolPath + " : " + fault.text, symbolPath + ": " + englishtext::inEnglish(fault.text)});
        for (const CSymbolTable::Symbol &symbol : symbols)
            solution.program.symbols.emplace(symbol.name, symbol.address);
    }
    solution.ready = true;
    return solution;
}

}

Solution assembleSolution(const std::string &name, const std::string &source)
{
    AssemblerOptions options;
    // Files the assembler asks for pass the same size limit and text check as the main source.
    options.readFile = [](const std::string &path, std::string &text, std::string &error) {
        Words why;
        if (!readWhole(path, true, &text, &why)) {
            // The assembler's messages are English; so is what it passes on.
            error = path + ": " + why.english;
            return false;
        }
        return true;
    };
    const AssemblerResult result = CAssembler(options).assemble(std::vector<SourceText>{{name, source}});
    if (!result.ok()) {
        const AssemblerError &first = result.errors.front();
        std::string where;
        std::string whereEnglish;
        // The file is named only when the error lies in another one than the source being
        // assembled.
        if (!first.file.empty() && first.file != name) {
            where += first.file + " ";
            whereEnglish += first.file + " ";
        }
        if (first.line > 0) {
            where += "ligne " + std::to_string(first.line) + " : ";
            whereEnglish += "line " + std::to_string(first.line) + ": ";
        }
        return refused(name, {"ne s'assemble pas : " + where + first.message,
                              "does not assemble: " + whereEnglish + first.message});
    }
    // A negative `lowest` means nothing was written; it has to be ruled out before the loop uses
    // addresses as indexes.
    if (result.lowest < 0)
        return refused(name, {"le programme ne contient aucun octet", "the program holds no bytes"});
    Solution solution;
    solution.file = name;
    // An int counter can step past FFFF and end the loop, where a 16-bit one would wrap to 0.
    for (int address = result.lowest; address <= result.highest; ++address) {
        if (!result.written[size_t(address)])
            continue;
        if (address < programloader::ramFirst || address > programloader::ramLast) {
            const std::string at = hexnumber::format(unsigned(address) & 0xFFFF, 4);
            return refused(name, {"octets hors de la RAM (0000-07FF) en " + at, "bytes outside the RAM (0000-07FF) at " + at});
        }
        std::vector<ProgramBlock> &blocks = solution.program.blocks;
        // A gap starts a new block: after three bytes from 0000 the block ends at 0003, so a byte
        // at 0003 extends it and one at 0010 opens another.
        if (blocks.empty() || blocks.back().address + blocks.back().bytes.size() != size_t(address))
            blocks.push_back({uint16_t(address), {}});
        blocks.back().bytes.push_back(result.memory[size_t(address)]);
    }
    solution.program.hasStart = true;
    solution.program.start = uint16_t(result.entry >= 0 ? result.entry : result.lowest);
    // Values that don't fit 16 bits are left out, since the cast would turn 10000 hex into address
    // 0.
    for (const auto &[symbol, value] : result.symbols)
        if (value >= 0 && value <= 0xFFFF)
            solution.program.symbols.emplace(symbol, uint16_t(value));
    solution.ready = true;
    return solution;
}

Solution loadSolution(const std::string &argument)
{
    // FILE@ADDR: raw bytes at an address. The last @ counts, so a folder
    // name may hold one.
    std::string path = argument;
    bool hasAddress = false;
    uint32_t address = 0;
    const size_t at = argument.find_last_of('@');
    // With a slash after it, as in "a@b/prog.s19", the @ belongs to a folder name. If what follows
    // the @ is a label or no address, the whole argument stays the path.
    if (at != std::string::npos && argument.find('/', at) == std::string::npos) {
        AddressRef ref;
        if (parseAddress(argument.substr(at + 1), &ref) && !ref.isLabel) {
            path = argument.substr(0, at);
            hasAddress = true;
            address = ref.address;
        }
    }
    // An address rules out assembly whatever the extension. Anything but source is read without
    // the text check, as it may be raw binary.
    const bool source = !hasAddress && (endsWith(path, ".asm") || endsWith(path, ".s") || endsWith(path, ".a09"));
    std::string content;
    Words why;
    if (!readWhole(path, source, &content, &why))
        return refused(argument, why);
    if (source) {
        Solution solution = assembleSolution(path, std::string(boundedfile::withoutByteOrderMark(content)));
        solution.file = argument;
        return solution;
    }

    const std::string &bytes = content;
    const bool text = programloader::detectFormat(bytes) != programloader::Format::Binary;
    if (text && hasAddress)
        return refused(argument, {"les S-records et l'Intel HEX portent leurs adresses : pas de @ADRESSE",
                                  "S-records and Intel HEX carry their addresses: no @ADDRESS"});
    if (!text && !hasAddress)
        return refused(argument, {"un programme binaire a besoin de son adresse : FICHIER@ADRESSE",
                                  "a binary program needs its address: FILE@ADDRESS"});
    programloader::Program loaded;
    programloader::Error fault;
    const bool ok = text ? programloader::parseText(bytes, &loaded, &fault)
                         : programloader::parseBinary(bytes, address, &loaded, &fault);
    if (!ok)
        return refused(argument, {"ne se charge pas : " + fault.text, "does not load: " + englishtext::inEnglish(fault.text)});
    if (!text) {
        // Raw bytes carry no start address, so execution begins where they are loaded.
        loaded.hasStart = true;
        loaded.start = uint16_t(address);
    }
    // `path` has lost its @ part, so the symbols of "prog.bin@0100" are looked for in "prog.sym",
    // while messages keep the argument as typed.
    return fromLoader(argument, path, loaded);
}

}
