// CListing: the debugger's scrollable disassembly.
//
// A run of instructions from a top address, each one row, with a label row
// before every instruction whose address has a name. Each row shows the
// address, the bytes and the instruction in the assembler's own syntax
// (sourcetext.h), with symbols for the addresses that have one ("BNE LOOP",
// "JSR PRINT"), so that a row can be copied into a source file. Each
// instruction row says whether it is the next one to execute and whether a
// breakpoint is set there. Instructions are decoded as the processor runs
// them (10 3F is SWI2).
//
// Memory is read through the bus's peek: the listing may cover the PIA and
// must not consume a key. Backwards, instructions cannot be told apart from
// their operands, so a top address before the program counter is found by
// trying the starts a little before it and keeping one whose instructions
// land exactly on it.
#pragma once

#include "disassembler.h"
#include "sourcetext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBus;
class CBreakpoints;

struct ListingRow
{
    enum Kind { Label, Instruction };
    Kind kind = Instruction;
    uint16_t address = 0;
    std::string text;         // address, bytes, instruction
    std::string source;       // the instruction alone, in the assembler's syntax
    bool isNext = false;      // the instruction at the program counter
    bool breakpoint = false;  // a breakpoint is set at its address
};

class CListing
{
public:
    CListing();
    ~CListing();

    // Where the names of addresses come from (sourcetext.h's AddressName).
    void setSymbols(AddressName lookup) { symbols = std::move(lookup); }

    // `count` instructions from `top`.
    void build(CBus &bus, uint16_t top, int count, uint16_t pc, const CBreakpoints *breakpoints);
    const std::vector<ListingRow> &rows() const { return lines; }

    // The instruction at `address` in the assembler's syntax, with symbols,
    // without the address and bytes columns.
    std::string instructionText(CBus &bus, uint16_t address);

    // The address after the instruction at `address`.
    uint16_t nextAddress(CBus &bus, uint16_t address);
    // A top address that shows about `before` instructions ahead of `address`.
    uint16_t topBefore(CBus &bus, uint16_t address, int before);

private:
    DecodedInstruction decode(CBus &bus, uint16_t address);
    InstructionSource source(const DecodedInstruction &instruction) const;
    std::string formatRow(const DecodedInstruction &instruction, std::string *sourceColumns) const;
    CBus &peekBus(CBus &bus);

    class PeekView;
    std::unique_ptr<PeekView> view;
    AddressName symbols;
    std::vector<ListingRow> lines;
};
