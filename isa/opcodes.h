// The 6809 instruction set as data: one list of every instruction the
// processor defines, shared by the assembler, and the disassembler's three
// opcode pages of 256 records built from it.
//
// Page 1 holds the single-byte opcodes, page 2 the opcodes that follow the
// prefix byte 0x10, page 3 those that follow 0x11. The pages differ from the
// plain instruction list in a few deliberate rows: the two prefix records,
// the undefined opcodes that the disassembler treats as two bytes long
// (0x61, 0x62, 0x6B, 0x87, 0x8F), 0x65 shown with an indexed operand, and
// page 2's 0x3F, which the disassembler names "OS9" (the system call of the
// operating system that used SWI2) and shows as an undefined instruction
// with one argument byte. The assembler still knows 10 3F as SWI2.
#pragma once

#include <cstddef>
#include <cstdint>

enum class AddressingMode : int32_t {
    Inherent = 0,
    Direct = 1,
    Indexed = 2,
    Relative = 3,
    Extended = 4,
    Immediate8 = 5,
    Immediate16 = 6,
    LongRelative = 7,
    Page2Prefix = 8,
    Page3Prefix = 9,
    RegisterPair = 10,
    StackListS = 11,
    StackListU = 12,
    Undefined = 13,
};

// One record of an opcode page: 32 bytes.
struct OpcodeInfo
{
    char mnemonic[8];  // blank-padded to 5 characters, NUL-terminated; empty for prefixes
    int32_t cycles;    // base cycle count, before any indexed-mode extra
    int32_t length;    // bytes, prefix included; indexed: up to and including the postbyte
    int32_t mode;      // an AddressingMode code
    uint8_t reserved[12];
};
static_assert(sizeof(OpcodeInfo) == 32, "an opcode record is 32 bytes");

constexpr int opcodePageCount = 3;
constexpr int opcodePageSize = 256;

// The three pages, page 1 first (index 0), 24 KB of constant data.
struct OpcodeTable
{
    OpcodeInfo page[opcodePageCount][opcodePageSize];
};
extern const OpcodeTable opcodeTable;

// Record lookup by page index (0, 1 or 2) and opcode byte.
const OpcodeInfo &opcodeInfo(int page, uint8_t opcode);

// Names of the first nine addressing modes; nothing displays them.
extern const char addressingModeNames[9][14];

// One instruction of the 6809 as the datasheet defines it.
struct InstructionDefinition
{
    uint8_t page;      // 0: no prefix, 1: after 0x10, 2: after 0x11
    uint8_t opcode;
    const char *mnemonic;
    AddressingMode mode;
    uint8_t length;    // as OpcodeInfo::length
    uint8_t cycles;
};

// Every defined instruction (268 of them), ordered by page and opcode.
extern const InstructionDefinition *const instructionSet;
extern const size_t instructionSetSize;

// The prefix byte of a page index: 0 for page 1, 0x10 or 0x11.
constexpr uint8_t pagePrefix(int page) { return page == 1 ? 0x10 : page == 2 ? 0x11 : 0; }
