// CDisassembler: one 6809 instruction as one text line for the debugger.
//
// Decoding and wording are apart. decodeInstruction() reads one instruction
// into a DecodedInstruction: its bytes, its record, its operand taken apart
// (value, indexed form, registers) and where it sends the program counter.
// The debugger's disassembly line is worded from that structure in fixed
// columns (mnemonic from column 29, operand from column 36); the listing
// words the same structure in the assembler's own syntax (sourcetext.h).
//
// Memory is read only through the bus, each byte once and in address order,
// so the line shows exactly what the processor would fetch. Besides the
// text, each call leaves where a jump, branch or call goes (target) and
// where a call returns (return address), and the address of the next
// instruction, so that successive calls walk through memory.
#pragma once

#include "opcodes.h"

#include <cstdint>
#include <string>

class CBus;

// The forms of an indexed operand, by the postbyte's low five bits (bit 7 set).
enum class IndexedForm : uint8_t {
    Offset5,          // bit 7 clear: a signed offset in the postbyte itself
    NoOffset,         // ,R
    Offset8,          // n,R with an 8-bit offset
    Offset16,         // n,R with a 16-bit offset
    AccumulatorA,     // A,R
    AccumulatorB,     // B,R
    AccumulatorD,     // D,R
    PostIncrement,    // ,R+
    PostIncrement2,   // ,R++
    PreDecrement,     // ,-R
    PreDecrement2,    // ,--R
    ProgramCounter8,  // n,PCR with an 8-bit offset
    ProgramCounter16, // n,PCR with a 16-bit offset
    ExtendedIndirect, // [nnnn]
    Undefined,        // a form the 6809 does not define
};

struct DecodedInstruction
{
    uint16_t address = 0;   // of the first byte, the prefix for pages 2 and 3
    uint16_t next = 0;      // address + length, modulo 65536
    int length = 1;         // every byte: prefix, opcode, operand
    uint8_t bytes[5] = {};  // the bytes read, in address order
    int byteCount = 1;      // how many were read (an undefined page-2 or page-3 record reads its opcode beyond its length)
    int page = 0;           // 0, 1 (after 0x10) or 2 (after 0x11)
    uint8_t opcode = 0;
    OpcodeInfo info{};      // the record of the page used
    AddressingMode mode = AddressingMode::Undefined;
    int operandCount = 0;   // operand bytes after the opcode (postbyte and offsets included)
    const uint8_t *operand() const { return bytes + (page ? 2 : 1); }

    // The operand taken apart.
    uint16_t value = 0;      // immediate value, direct low byte, extended address, relative displacement as 16 bits,
                             // register-pair or stack-list postbyte
    uint8_t postbyte = 0;    // indexed
    IndexedForm indexedForm = IndexedForm::Undefined;
    bool indirect = false;   // indexed [...]
    int indexRegister = 0;   // bits 6-5 of the postbyte: X, Y, U, S
    int16_t offset = 0;      // indexed offset, sign-extended (5, 8 or 16 bits)

    // An address the operand fixes: direct, extended, relative, the
    // PC-relative and extended-indirect indexed forms.
    bool hasAddress = false;
    uint16_t operandAddress = 0;

    InstructionFlow flow = InstructionFlow::None; // from the instruction list
};

// Reads the instruction at `address` with the given opcode pages (the
// disassembler's own, or executedOpcodeTable).
DecodedInstruction decodeInstruction(CBus &bus, uint16_t address, const OpcodeInfo (&pages)[opcodePageCount][opcodePageSize]);

class CDisassembler
{
public:
    CDisassembler();

    // Formats the instruction at `start`; a start of 0 continues right after
    // the instruction formatted by the previous call.
    std::string disassemble(CBus &bus, uint16_t start);

    // The disassembly line of a decoded instruction.
    static std::string lineText(const DecodedInstruction &instruction);

    // Destination of the last instruction when it is a jump, branch or call
    // whose operand fixes it; 0 otherwise.
    uint16_t target() const { return targetAddress; }
    // Address after the last instruction when it is a subroutine call; 0 otherwise.
    uint16_t returnAddress() const { return returnTo; }

    uint16_t address = 0;  // next instruction to format
    int page = 0;          // page of the instruction being formatted; 0 between calls

    static const char *const indexRegisterNames[4];

private:
    OpcodeInfo pages[opcodePageCount][opcodePageSize];
    uint16_t targetAddress = 0;
    uint16_t returnTo = 0;
};
