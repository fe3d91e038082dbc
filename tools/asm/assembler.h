// CAssembler: the engine of tarrasm, our 6809 cross-assembler.
//
// Source in Motorola syntax goes in, a 64 KB memory picture with the bytes
// each line emitted comes out, with every error tagged by its line number.
// Sizes that depend on values defined further down (direct or extended,
// 5-, 8- or 16-bit index offsets) are settled by repeating the pass until
// no label moves; then a last pass emits the bytes and reports errors.
// Nothing here touches files or streams, so tests and the fuzzer run it
// in-process.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct AssemblerError
{
    int line;  // 1-based; 0 for an error of the whole program
    std::string message;
};

struct ListingLine
{
    int line = 0;              // 1-based source line
    bool hasAddress = false;   // false for comments, blank lines, EQU/SET
    uint16_t address = 0;
    bool hasValue = false;     // EQU, SET: the value takes the address column
    int32_t value = 0;
    std::vector<uint8_t> bytes;
};

struct AssemblerResult
{
    std::vector<AssemblerError> errors;
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0);
    std::vector<bool> written = std::vector<bool>(65536, false);
    int lowest = -1;   // lowest and highest emitted address, -1 when nothing was emitted
    int highest = -1;
    std::map<std::string, int32_t> symbols;
    std::vector<ListingLine> listing;
    int entry = -1;    // operand of END, -1 without one
    int passes = 0;

    bool ok() const { return errors.empty(); }
};

class CAssembler
{
public:
    AssemblerResult assemble(const std::string &source) const;
};

// Splits source text into lines (LF or CR LF).
std::vector<std::string> splitSourceLines(const std::string &source);
