/*
 * Turns one list of 6809 instructions into three lookup tables, each indexed by page and opcode
 * byte: the records as executed, the records as listed by a disassembly, and where each
 * instruction sends the program counter. The executed table starts as all undefined, takes one
 * record per list row and then the two prefixes; the listing table is a copy of it with a few
 * records replaced. The flow table is filled from the same rows, so a new instruction needs one
 * row and reaches all three. The functions at the end only index these constant tables, so there
 * is no state to set up and no order of calls to keep.
 */
#include "opcodes.h"

#include <initializer_list>

namespace {

// Page, opcode, mnemonic, mode, length, base cycles. Immediate forms of the
// 16-bit registers are Immediate16; ORCC, ANDCC and CWAI take one byte.
// Where the datasheet offers two names, LSL, BCC, BCS, LBCC and LBCS are the
// names kept here; the assembler accepts the others as aliases.
constexpr InstructionDefinition definitions[] = {
    {0, 0x00, "NEG", AddressingMode::Direct, 2, 6},
    {0, 0x03, "COM", AddressingMode::Direct, 2, 6},
    {0, 0x04, "LSR", AddressingMode::Direct, 2, 6},
    {0, 0x06, "ROR", AddressingMode::Direct, 2, 6},
    {0, 0x07, "ASR", AddressingMode::Direct, 2, 6},
    {0, 0x08, "LSL", AddressingMode::Direct, 2, 6},
    {0, 0x09, "ROL", AddressingMode::Direct, 2, 6},
    {0, 0x0A, "DEC", AddressingMode::Direct, 2, 6},
    {0, 0x0C, "INC", AddressingMode::Direct, 2, 6},
    {0, 0x0D, "TST", AddressingMode::Direct, 2, 6},
    {0, 0x0E, "JMP", AddressingMode::Direct, 2, 3, InstructionFlow::Jump},
    {0, 0x0F, "CLR", AddressingMode::Direct, 2, 6},
    {0, 0x12, "NOP", AddressingMode::Inherent, 1, 2},
    {0, 0x13, "SYNC", AddressingMode::Inherent, 1, 4},
    {0, 0x16, "LBRA", AddressingMode::LongRelative, 3, 5, InstructionFlow::Jump},
    {0, 0x17, "LBSR", AddressingMode::LongRelative, 3, 9, InstructionFlow::Call},
    {0, 0x19, "DAA", AddressingMode::Inherent, 1, 2},
    {0, 0x1A, "ORCC", AddressingMode::Immediate8, 2, 3},
    {0, 0x1C, "ANDCC", AddressingMode::Immediate8, 2, 3},
    {0, 0x1D, "SEX", AddressingMode::Inherent, 1, 2},
    {0, 0x1E, "EXG", AddressingMode::RegisterPair, 2, 8},
    {0, 0x1F, "TFR", AddressingMode::RegisterPair, 2, 6},
    {0, 0x20, "BRA", AddressingMode::Relative, 2, 3, InstructionFlow::Jump},
    {0, 0x21, "BRN", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x22, "BHI", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x23, "BLS", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x24, "BCC", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x25, "BCS", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x26, "BNE", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x27, "BEQ", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x28, "BVC", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x29, "BVS", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2A, "BPL", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2B, "BMI", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2C, "BGE", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2D, "BLT", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2E, "BGT", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x2F, "BLE", AddressingMode::Relative, 2, 3, InstructionFlow::Branch},
    {0, 0x30, "LEAX", AddressingMode::Indexed, 2, 4},
    {0, 0x31, "LEAY", AddressingMode::Indexed, 2, 4},
    {0, 0x32, "LEAS", AddressingMode::Indexed, 2, 4},
    {0, 0x33, "LEAU", AddressingMode::Indexed, 2, 4},
    {0, 0x34, "PSHS", AddressingMode::StackListS, 2, 5},
    {0, 0x35, "PULS", AddressingMode::StackListS, 2, 5, InstructionFlow::ReturnWithPc},
    {0, 0x36, "PSHU", AddressingMode::StackListU, 2, 5},
    {0, 0x37, "PULU", AddressingMode::StackListU, 2, 5},
    {0, 0x39, "RTS", AddressingMode::Inherent, 1, 5, InstructionFlow::Return},
    {0, 0x3A, "ABX", AddressingMode::Inherent, 1, 3},
    {0, 0x3B, "RTI", AddressingMode::Inherent, 1, 6, InstructionFlow::Return},
    {0, 0x3C, "CWAI", AddressingMode::Immediate8, 2, 20},
    {0, 0x3D, "MUL", AddressingMode::Inherent, 1, 11},
    {0, 0x3F, "SWI", AddressingMode::Inherent, 1, 19, InstructionFlow::Interrupt},
    {0, 0x40, "NEGA", AddressingMode::Inherent, 1, 2},
    {0, 0x43, "COMA", AddressingMode::Inherent, 1, 2},
    {0, 0x44, "LSRA", AddressingMode::Inherent, 1, 2},
    {0, 0x46, "RORA", AddressingMode::Inherent, 1, 2},
    {0, 0x47, "ASRA", AddressingMode::Inherent, 1, 2},
    {0, 0x48, "LSLA", AddressingMode::Inherent, 1, 2},
    {0, 0x49, "ROLA", AddressingMode::Inherent, 1, 2},
    {0, 0x4A, "DECA", AddressingMode::Inherent, 1, 2},
    {0, 0x4C, "INCA", AddressingMode::Inherent, 1, 2},
    {0, 0x4D, "TSTA", AddressingMode::Inherent, 1, 2},
    {0, 0x4F, "CLRA", AddressingMode::Inherent, 1, 2},
    {0, 0x50, "NEGB", AddressingMode::Inherent, 1, 2},
    {0, 0x53, "COMB", AddressingMode::Inherent, 1, 2},
    {0, 0x54, "LSRB", AddressingMode::Inherent, 1, 2},
    {0, 0x56, "RORB", AddressingMode::Inherent, 1, 2},
    {0, 0x57, "ASRB", AddressingMode::Inherent, 1, 2},
    {0, 0x58, "LSLB", AddressingMode::Inherent, 1, 2},
    {0, 0x59, "ROLB", AddressingMode::Inherent, 1, 2},
    {0, 0x5A, "DECB", AddressingMode::Inherent, 1, 2},
    {0, 0x5C, "INCB", AddressingMode::Inherent, 1, 2},
    {0, 0x5D, "TSTB", AddressingMode::Inherent, 1, 2},
    {0, 0x5F, "CLRB", AddressingMode::Inherent, 1, 2},
    {0, 0x60, "NEG", AddressingMode::Indexed, 2, 6},
    {0, 0x63, "COM", AddressingMode::Indexed, 2, 6},
    {0, 0x64, "LSR", AddressingMode::Indexed, 2, 6},
    {0, 0x66, "ROR", AddressingMode::Indexed, 2, 6},
    {0, 0x67, "ASR", AddressingMode::Indexed, 2, 6},
    {0, 0x68, "LSL", AddressingMode::Indexed, 2, 6},
    {0, 0x69, "ROL", AddressingMode::Indexed, 2, 6},
    {0, 0x6A, "DEC", AddressingMode::Indexed, 2, 6},
    {0, 0x6C, "INC", AddressingMode::Indexed, 2, 6},
    {0, 0x6D, "TST", AddressingMode::Indexed, 2, 6},
    {0, 0x6E, "JMP", AddressingMode::Indexed, 2, 3, InstructionFlow::Jump},
    {0, 0x6F, "CLR", AddressingMode::Indexed, 2, 6},
    {0, 0x70, "NEG", AddressingMode::Extended, 3, 7},
    {0, 0x73, "COM", AddressingMode::Extended, 3, 7},
    {0, 0x74, "LSR", AddressingMode::Extended, 3, 7},
    {0, 0x76, "ROR", AddressingMode::Extended, 3, 7},
    {0, 0x77, "ASR", AddressingMode::Extended, 3, 7},
    {0, 0x78, "LSL", AddressingMode::Extended, 3, 7},
    {0, 0x79, "ROL", AddressingMode::Extended, 3, 7},
    {0, 0x7A, "DEC", AddressingMode::Extended, 3, 7},
    {0, 0x7C, "INC", AddressingMode::Extended, 3, 7},
    {0, 0x7D, "TST", AddressingMode::Extended, 3, 7},
    {0, 0x7E, "JMP", AddressingMode::Extended, 3, 4, InstructionFlow::Jump},
    {0, 0x7F, "CLR", AddressingMode::Extended, 3, 7},
    {0, 0x80, "SUBA", AddressingMode::Immediate8, 2, 2},
    {0, 0x81, "CMPA", AddressingMode::Immediate8, 2, 2},
    {0, 0x82, "SBCA", AddressingMode::Immediate8, 2, 2},
    {0, 0x83, "SUBD", AddressingMode::Immediate16, 3, 4},
    {0, 0x84, "ANDA", AddressingMode::Immediate8, 2, 2},
    {0, 0x85, "BITA", AddressingMode::Immediate8, 2, 2},
    {0, 0x86, "LDA", AddressingMode::Immediate8, 2, 2},
    {0, 0x88, "EORA", AddressingMode::Immediate8, 2, 2},
    {0, 0x89, "ADCA", AddressingMode::Immediate8, 2, 2},
    {0, 0x8A, "ORA", AddressingMode::Immediate8, 2, 2},
    {0, 0x8B, "ADDA", AddressingMode::Immediate8, 2, 2},
    {0, 0x8C, "CMPX", AddressingMode::Immediate16, 3, 4},
    {0, 0x8D, "BSR", AddressingMode::Relative, 2, 7, InstructionFlow::Call},
    {0, 0x8E, "LDX", AddressingMode::Immediate16, 3, 3},
    {0, 0x90, "SUBA", AddressingMode::Direct, 2, 4},
    {0, 0x91, "CMPA", AddressingMode::Direct, 2, 4},
    {0, 0x92, "SBCA", AddressingMode::Direct, 2, 4},
    {0, 0x93, "SUBD", AddressingMode::Direct, 2, 6},
    {0, 0x94, "ANDA", AddressingMode::Direct, 2, 4},
    {0, 0x95, "BITA", AddressingMode::Direct, 2, 4},
    {0, 0x96, "LDA", AddressingMode::Direct, 2, 4},
    {0, 0x97, "STA", AddressingMode::Direct, 2, 4},
    {0, 0x98, "EORA", AddressingMode::Direct, 2, 4},
    {0, 0x99, "ADCA", AddressingMode::Direct, 2, 4},
    {0, 0x9A, "ORA", AddressingMode::Direct, 2, 4},
    {0, 0x9B, "ADDA", AddressingMode::Direct, 2, 4},
    {0, 0x9C, "CMPX", AddressingMode::Direct, 2, 6},
    {0, 0x9D, "JSR", AddressingMode::Direct, 2, 7, InstructionFlow::Call},
    {0, 0x9E, "LDX", AddressingMode::Direct, 2, 5},
    {0, 0x9F, "STX", AddressingMode::Direct, 2, 5},
    {0, 0xA0, "SUBA", AddressingMode::Indexed, 2, 4},
    {0, 0xA1, "CMPA", AddressingMode::Indexed, 2, 4},
    {0, 0xA2, "SBCA", AddressingMode::Indexed, 2, 4},
    {0, 0xA3, "SUBD", AddressingMode::Indexed, 2, 6},
    {0, 0xA4, "ANDA", AddressingMode::Indexed, 2, 4},
    {0, 0xA5, "BITA", AddressingMode::Indexed, 2, 4},
    {0, 0xA6, "LDA", AddressingMode::Indexed, 2, 4},
    {0, 0xA7, "STA", AddressingMode::Indexed, 2, 4},
    {0, 0xA8, "EORA", AddressingMode::Indexed, 2, 4},
    {0, 0xA9, "ADCA", AddressingMode::Indexed, 2, 4},
    {0, 0xAA, "ORA", AddressingMode::Indexed, 2, 4},
    {0, 0xAB, "ADDA", AddressingMode::Indexed, 2, 4},
    {0, 0xAC, "CMPX", AddressingMode::Indexed, 2, 6},
    {0, 0xAD, "JSR", AddressingMode::Indexed, 2, 7, InstructionFlow::Call},
    {0, 0xAE, "LDX", AddressingMode::Indexed, 2, 5},
    {0, 0xAF, "STX", AddressingMode::Indexed, 2, 5},
    {0, 0xB0, "SUBA", AddressingMode::Extended, 3, 5},
    {0, 0xB1, "CMPA", AddressingMode::Extended, 3, 5},
    {0, 0xB2, "SBCA", AddressingMode::Extended, 3, 5},
    {0, 0xB3, "SUBD", AddressingMode::Extended, 3, 7},
    {0, 0xB4, "ANDA", AddressingMode::Extended, 3, 5},
    {0, 0xB5, "BITA", AddressingMode::Extended, 3, 5},
    {0, 0xB6, "LDA", AddressingMode::Extended, 3, 5},
    {0, 0xB7, "STA", AddressingMode::Extended, 3, 5},
    {0, 0xB8, "EORA", AddressingMode::Extended, 3, 5},
    {0, 0xB9, "ADCA", AddressingMode::Extended, 3, 5},
    {0, 0xBA, "ORA", AddressingMode::Extended, 3, 5},
    {0, 0xBB, "ADDA", AddressingMode::Extended, 3, 5},
    {0, 0xBC, "CMPX", AddressingMode::Extended, 3, 7},
    {0, 0xBD, "JSR", AddressingMode::Extended, 3, 8, InstructionFlow::Call},
    {0, 0xBE, "LDX", AddressingMode::Extended, 3, 6},
    {0, 0xBF, "STX", AddressingMode::Extended, 3, 6},
    {0, 0xC0, "SUBB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC1, "CMPB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC2, "SBCB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC3, "ADDD", AddressingMode::Immediate16, 3, 4},
    {0, 0xC4, "ANDB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC5, "BITB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC6, "LDB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC8, "EORB", AddressingMode::Immediate8, 2, 2},
    {0, 0xC9, "ADCB", AddressingMode::Immediate8, 2, 2},
    {0, 0xCA, "ORB", AddressingMode::Immediate8, 2, 2},
    {0, 0xCB, "ADDB", AddressingMode::Immediate8, 2, 2},
    {0, 0xCC, "LDD", AddressingMode::Immediate16, 3, 3},
    {0, 0xCE, "LDU", AddressingMode::Immediate16, 3, 3},
    {0, 0xD0, "SUBB", AddressingMode::Direct, 2, 4},
    {0, 0xD1, "CMPB", AddressingMode::Direct, 2, 4},
    {0, 0xD2, "SBCB", AddressingMode::Direct, 2, 4},
    {0, 0xD3, "ADDD", AddressingMode::Direct, 2, 6},
    {0, 0xD4, "ANDB", AddressingMode::Direct, 2, 4},
    {0, 0xD5, "BITB", AddressingMode::Direct, 2, 4},
    {0, 0xD6, "LDB", AddressingMode::Direct, 2, 4},
    {0, 0xD7, "STB", AddressingMode::Direct, 2, 4},
    {0, 0xD8, "EORB", AddressingMode::Direct, 2, 4},
    {0, 0xD9, "ADCB", AddressingMode::Direct, 2, 4},
    {0, 0xDA, "ORB", AddressingMode::Direct, 2, 4},
    {0, 0xDB, "ADDB", AddressingMode::Direct, 2, 4},
    {0, 0xDC, "LDD", AddressingMode::Direct, 2, 5},
    {0, 0xDD, "STD", AddressingMode::Direct, 2, 5},
    {0, 0xDE, "LDU", AddressingMode::Direct, 2, 5},
    {0, 0xDF, "STU", AddressingMode::Direct, 2, 5},
    {0, 0xE0, "SUBB", AddressingMode::Indexed, 2, 4},
    {0, 0xE1, "CMPB", AddressingMode::Indexed, 2, 4},
    {0, 0xE2, "SBCB", AddressingMode::Indexed, 2, 4},
    {0, 0xE3, "ADDD", AddressingMode::Indexed, 2, 6},
    {0, 0xE4, "ANDB", AddressingMode::Indexed, 2, 4},
    {0, 0xE5, "BITB", AddressingMode::Indexed, 2, 4},
    {0, 0xE6, "LDB", AddressingMode::Indexed, 2, 4},
    {0, 0xE7, "STB", AddressingMode::Indexed, 2, 4},
    {0, 0xE8, "EORB", AddressingMode::Indexed, 2, 4},
    {0, 0xE9, "ADCB", AddressingMode::Indexed, 2, 4},
    {0, 0xEA, "ORB", AddressingMode::Indexed, 2, 4},
    {0, 0xEB, "ADDB", AddressingMode::Indexed, 2, 4},
    {0, 0xEC, "LDD", AddressingMode::Indexed, 2, 5},
    {0, 0xED, "STD", AddressingMode::Indexed, 2, 5},
    {0, 0xEE, "LDU", AddressingMode::Indexed, 2, 5},
    {0, 0xEF, "STU", AddressingMode::Indexed, 2, 5},
    {0, 0xF0, "SUBB", AddressingMode::Extended, 3, 5},
    {0, 0xF1, "CMPB", AddressingMode::Extended, 3, 5},
    {0, 0xF2, "SBCB", AddressingMode::Extended, 3, 5},
    {0, 0xF3, "ADDD", AddressingMode::Extended, 3, 7},
    {0, 0xF4, "ANDB", AddressingMode::Extended, 3, 5},
    {0, 0xF5, "BITB", AddressingMode::Extended, 3, 5},
    {0, 0xF6, "LDB", AddressingMode::Extended, 3, 5},
    {0, 0xF7, "STB", AddressingMode::Extended, 3, 5},
    {0, 0xF8, "EORB", AddressingMode::Extended, 3, 5},
    {0, 0xF9, "ADCB", AddressingMode::Extended, 3, 5},
    {0, 0xFA, "ORB", AddressingMode::Extended, 3, 5},
    {0, 0xFB, "ADDB", AddressingMode::Extended, 3, 5},
    {0, 0xFC, "LDD", AddressingMode::Extended, 3, 6},
    {0, 0xFD, "STD", AddressingMode::Extended, 3, 6},
    {0, 0xFE, "LDU", AddressingMode::Extended, 3, 6},
    {0, 0xFF, "STU", AddressingMode::Extended, 3, 6},
    {1, 0x21, "LBRN", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x22, "LBHI", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x23, "LBLS", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x24, "LBCC", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x25, "LBCS", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x26, "LBNE", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x27, "LBEQ", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x28, "LBVC", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x29, "LBVS", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2A, "LBPL", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2B, "LBMI", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2C, "LBGE", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2D, "LBLT", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2E, "LBGT", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x2F, "LBLE", AddressingMode::LongRelative, 4, 5, InstructionFlow::Branch},
    {1, 0x3F, "SWI2", AddressingMode::Inherent, 2, 20, InstructionFlow::Interrupt},
    {1, 0x83, "CMPD", AddressingMode::Immediate16, 4, 5},
    {1, 0x8C, "CMPY", AddressingMode::Immediate16, 4, 5},
    {1, 0x8E, "LDY", AddressingMode::Immediate16, 4, 4},
    {1, 0x93, "CMPD", AddressingMode::Direct, 3, 7},
    {1, 0x9C, "CMPY", AddressingMode::Direct, 3, 7},
    {1, 0x9E, "LDY", AddressingMode::Direct, 3, 6},
    {1, 0x9F, "STY", AddressingMode::Direct, 3, 6},
    {1, 0xA3, "CMPD", AddressingMode::Indexed, 3, 7},
    {1, 0xAC, "CMPY", AddressingMode::Indexed, 3, 7},
    {1, 0xAE, "LDY", AddressingMode::Indexed, 3, 6},
    {1, 0xAF, "STY", AddressingMode::Indexed, 3, 6},
    {1, 0xB3, "CMPD", AddressingMode::Extended, 4, 8},
    {1, 0xBC, "CMPY", AddressingMode::Extended, 4, 8},
    {1, 0xBE, "LDY", AddressingMode::Extended, 4, 7},
    {1, 0xBF, "STY", AddressingMode::Extended, 4, 7},
    {1, 0xCE, "LDS", AddressingMode::Immediate16, 4, 4},
    {1, 0xDE, "LDS", AddressingMode::Direct, 3, 6},
    {1, 0xDF, "STS", AddressingMode::Direct, 3, 6},
    {1, 0xEE, "LDS", AddressingMode::Indexed, 3, 6},
    {1, 0xEF, "STS", AddressingMode::Indexed, 3, 6},
    {1, 0xFE, "LDS", AddressingMode::Extended, 4, 7},
    {1, 0xFF, "STS", AddressingMode::Extended, 4, 7},
    {2, 0x3F, "SWI3", AddressingMode::Inherent, 2, 20, InstructionFlow::Interrupt},
    {2, 0x83, "CMPU", AddressingMode::Immediate16, 4, 5},
    {2, 0x8C, "CMPS", AddressingMode::Immediate16, 4, 5},
    {2, 0x93, "CMPU", AddressingMode::Direct, 3, 7},
    {2, 0x9C, "CMPS", AddressingMode::Direct, 3, 7},
    {2, 0xA3, "CMPU", AddressingMode::Indexed, 3, 7},
    {2, 0xAC, "CMPS", AddressingMode::Indexed, 3, 7},
    {2, 0xB3, "CMPU", AddressingMode::Extended, 4, 8},
    {2, 0xBC, "CMPS", AddressingMode::Extended, 4, 8},
};

// Divides the bytes of the whole array by the bytes of one row, so the count follows by itself
// when a row is added or removed. This works only where the array itself is in sight; on a pointer
// to it, sizeof would give the size of the pointer.
constexpr size_t definitionCount = sizeof definitions / sizeof definitions[0];

// Rewrites every field of the record, so it can be used again on one that is already filled and
// nothing of the old contents stays behind. The table builders rely on this, since they lay later
// records over earlier ones. `name` must be a NUL-terminated string; an empty one marks a prefix
// record.
constexpr void setRecord(OpcodeInfo &record, const char *name, AddressingMode mode, int length, int cycles)
{
    for (int i = 0; i < 8; ++i)
        record.mnemonic[i] = 0;
    // `n` carries over from the copy to the padding. For "LDA" the copy stops at 3 and the padding
    // fills columns 3 and 4, giving "LDA" and two blanks; "ANDCC" reaches 5 and gets no padding. A
    // name longer than five characters would be cut to five, which keeps the terminator intact.
    int n = 0;
    for (; name[n] && n < 5; ++n)
        record.mnemonic[n] = name[n];
    // Pad to the five-character mnemonic column, but leave a prefix record empty.
    if (n > 0)
        for (; n < 5; ++n)
            record.mnemonic[n] = ' ';
    record.cycles = cycles;
    // The length counts from the first byte, prefix included: LBNE has 4 for prefix, opcode and
    // two offset bytes, and the indexed CMPD has 3 for prefix, opcode and postbyte. Offset bytes
    // that an indexed postbyte asks for come on top; indexedOffsetBytes() gives their number.
    record.length = length;
    // The enum's underlying type is int32_t too, so the cast loses nothing and can be reversed to
    // get the AddressingMode back.
    record.mode = int32_t(mode);
    // The loop variable is a reference, so the record itself is zeroed and not a copy of each
    // byte.
    for (auto &byte : record.reserved)
        byte = 0;
}

// Builds the table in three layers whose order matters: every record undefined, then the defined
// instructions, then the prefixes. If the first layer ran later, it would wipe out the others.
constexpr OpcodeTable buildExecutedTable()
{
    // The braces zero the whole table. Before C++20 a constexpr function may not declare a
    // variable without initialising it, even when every element is written afterwards, as here.
    OpcodeTable pages{};
    // Fills all 3 * 256 = 768 records, so every opcode byte on every page has a usable answer. An
    // undefined opcode has length 1 and not 0, so that code which steps by the length still moves
    // forward.
    for (int p = 0; p < opcodePageCount; ++p)
        for (int op = 0; op < opcodePageSize; ++op)
            setRecord(pages.page[p][op], "?????", AddressingMode::Undefined, 1, 0);
    // The row's page is already the zero-based index. LDX and LDY share opcode 0x8E: the row with
    // page 0 lands in page[0][0x8E], the one with page 1 in page[1][0x8E]. If two rows named the
    // same page and opcode, the later one would replace the earlier without a warning, here and in
    // the flow table.
    for (const auto &d : definitions)
        setRecord(pages.page[d.page][d.opcode], d.mnemonic, d.mode, d.length, d.cycles);
    // Exists on the first page only; a 0x10 looked up on the other two pages stays undefined. The
    // length 1 is the prefix byte alone and must not be added to that of the instruction behind
    // it, which counts the prefix already: the 4 of LDY immediate is the 0x10, the 0x8E and two
    // operand bytes.
    setRecord(pages.page[0][0x10], "", AddressingMode::Page2Prefix, 1, 0);
    setRecord(pages.page[0][0x11], "", AddressingMode::Page3Prefix, 1, 0);
    return pages;
}

// One flow value for each page and opcode, kept apart from OpcodeInfo, whose size is fixed at 32
// bytes. The struct is there because a function cannot return a bare array by value, and
// buildFlowTable() has to return this one.
struct FlowTable
{
    InstructionFlow page[opcodePageCount][opcodePageSize];
};

// Spreads the `flow` field of the list over a full page-by-opcode grid, so that a lookup is a
// single index and not a search through the list.
constexpr FlowTable buildFlowTable()
{
    // Zeroed elements read as InstructionFlow::None, because None is the first enumerator.
    // Undefined opcodes and the two prefixes have no row in the list and keep that value, so None
    // must stay first in the enum.
    FlowTable flows{};
    // Rows that leave out the seventh value, such as NOP, take None from the default in
    // InstructionDefinition.
    for (const auto &d : definitions)
        flows.page[d.page][d.opcode] = d.flow;
    return flows;
}

// Being constexpr, this must be worked out during compilation. A row with a page of 3 or more
// would index outside the grid and stop the build here, which also guards the opcode tables filled
// from the same rows.
constexpr FlowTable flowTable = buildFlowTable();

// The pages the disassembly shows: the instruction list, and the rows where
// the shown text differs from what the processor runs.
constexpr OpcodeTable buildTable()
{
    // Starting from the executed table means that every record not replaced below is the same in
    // both views.
    OpcodeTable pages = buildExecutedTable();
    // Holes in the map that a real 6809 still decodes with a postbyte or an
    // operand byte; stepping over that byte keeps the listing in step.
    for (int op : {0x61, 0x62, 0x6B, 0x87, 0x8F})
        setRecord(pages.page[0][op], "?????", AddressingMode::Undefined, 2, 0);
    setRecord(pages.page[0][0x65], "?????", AddressingMode::Indexed, 2, 0);
    // SWI2 served as the system call of a 6809 operating system, followed by
    // a function-code byte: the listing shows that byte with the call.
    setRecord(pages.page[1][0x3F], "OS9", AddressingMode::Undefined, 3, 20);
    // Seven records now differ from the executed table: the five in the loop, 0x65, and 0x3F on
    // the second page. The flow table has no such second version, so instructionFlow(1, 0x3F)
    // gives Interrupt even though the listing calls that instruction OS9.
    return pages;
}

} // namespace

// The extern declaration in the header gives this const object external linkage, which a const at
// namespace scope would not have by itself. Its initialiser is a constant expression, so the
// contents are in place before any constructor of a global object runs.
const OpcodeTable opcodeTable = buildTable();
// No function here reads this table; code that wants the records as executed indexes it directly,
// since opcodeInfo() answers from the listing table.
const OpcodeTable executedOpcodeTable = buildExecutedTable();

// `page` must be 0, 1 or 2 and is not checked; any byte will do as the opcode. The page matters to
// the answer: 0x8D is a Call on page 0, where it is BSR, and None on page 1, which defines no such
// opcode.
InstructionFlow instructionFlow(int page, uint8_t opcode)
{
    return flowTable.page[page][opcode];
}

// Combines the fixed flow of the opcode with the one case that depends on the operand. The
// postbyte counts only for PULS and is ignored for all other opcodes, so a caller may pass any
// value there.
bool isReturnInstruction(int page, uint8_t opcode, uint8_t postbyte)
{
    const InstructionFlow flow = instructionFlow(page, opcode);
    // Bit 7 stands for PC in a stack list. PULS (0x35) with postbyte 0x90 pulls X and PC and gives
    // true; with 0x10 it pulls X alone and gives false.
    return flow == InstructionFlow::Return || (flow == InstructionFlow::ReturnWithPc && (postbyte & 0x80));
}

// Answers with the listing's view, not the processor's: opcodeInfo(1, 0x3F) is OS9 with length 3,
// where executedOpcodeTable has SWI2 with length 2. The reference points into a constant table
// that lasts for the whole run, so it may be kept. As with instructionFlow(), the page is not
// checked.
const OpcodeInfo &opcodeInfo(int page, uint8_t opcode)
{
    return opcodeTable.page[page][opcode];
}

// The width of 14 is set by the longest name: "long relative" has 13 characters and its
// terminating zero takes the last place. A longer name needs a wider array here and in the header.
const char addressingModeNames[9][14] = {
    "inherent", "direct", "indexed", "relative", "extended", "immediate", "long relative", "page 2", "page 3",
};

// The array is private to this file, so other code reaches it through this pointer. A pointer does
// not carry the number of rows, which is why instructionSetSize goes with it as the bound for any
// loop.
const InstructionDefinition *const instructionSet = definitions;
const size_t instructionSetSize = definitionCount;
