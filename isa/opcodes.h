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

// The same three pages as the processor runs them: the instruction list
// alone, with the two prefixes. 10 3F is SWI2, and every opcode the list
// does not define is one undefined byte.
extern const OpcodeTable executedOpcodeTable;

// Where an instruction sends the program counter.
enum class InstructionFlow : uint8_t {
    None,         // on to the next instruction
    Jump,         // always elsewhere: JMP, BRA, LBRA
    Branch,       // elsewhere when its condition holds (short and long)
    Call,         // a subroutine call: JSR, BSR, LBSR
    Return,       // RTS, RTI
    ReturnWithPc, // PULS: a return when its register list holds PC
    Interrupt,    // SWI, SWI2, SWI3
};

// One instruction of the 6809 as the datasheet defines it.
struct InstructionDefinition
{
    uint8_t page;      // 0: no prefix, 1: after 0x10, 2: after 0x11
    uint8_t opcode;
    const char *mnemonic;
    AddressingMode mode;
    uint8_t length;    // as OpcodeInfo::length
    uint8_t cycles;
    InstructionFlow flow = InstructionFlow::None;
};

// The flow of the instruction at a page index and opcode; None for an
// undefined opcode.
InstructionFlow instructionFlow(int page, uint8_t opcode);

// Whether the instruction at the program counter returns from a subroutine
// or an interrupt: RTS, RTI, or PULS with PC in its list (postbyte bit 7).
bool isReturnInstruction(int page, uint8_t opcode, uint8_t postbyte);

// Indexed postbytes. Bits 6-5 pick X, Y, U or S; with bit 7 clear the low
// five bits are a signed offset. With bit 7 set the low four bits select the
// form and bit 4 asks for indirection; the nine forms below (AND 0x9F) are
// undefined on the 6809: ,R+ and ,-R indirect, and the holes 7, A, E, F.
constexpr bool isUndefinedIndexedForm(uint8_t postbyte)
{
    constexpr uint32_t undefinedForms = (1u << 0x07) | (1u << 0x0A) | (1u << 0x0E) | (1u << 0x0F) | (1u << 0x10) |
                                        (1u << 0x12) | (1u << 0x17) | (1u << 0x1A) | (1u << 0x1E);
    return (postbyte & 0x80) && ((undefinedForms >> (postbyte & 0x1F)) & 1);
}

// Offset bytes after an indexed postbyte: 1 for the 8-bit forms, 2 for the
// 16-bit ones (offset, PC-relative, extended indirect); none otherwise.
constexpr int indexedOffsetBytes(uint8_t postbyte)
{
    if (!(postbyte & 0x80))
        return 0;
    switch (postbyte & 0x9F) {
    case 0x88: case 0x98: case 0x8C: case 0x9C: return 1;
    case 0x89: case 0x99: case 0x8D: case 0x9D: case 0x9F: return 2;
    default: return 0;
    }
}

// Every defined instruction (268 of them), ordered by page and opcode.
extern const InstructionDefinition *const instructionSet;
extern const size_t instructionSetSize;

// The prefix byte of a page index: 0 for page 1, 0x10 or 0x11.
constexpr uint8_t pagePrefix(int page) { return page == 1 ? 0x10 : page == 2 ? 0x11 : 0; }
