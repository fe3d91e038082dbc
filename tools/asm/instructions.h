// The assembler's view of the 6809 instruction set: for each mnemonic the
// opcode of each addressing mode it has. Built from the same instruction
// list as the disassembler's opcode pages.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct InstructionForms
{
    // Opcodes as (page << 8) | opcode, page 0 without prefix, 1 after 0x10,
    // 2 after 0x11; -1 where the instruction lacks the mode.
    int inherent = -1;
    int immediate = -1;
    int direct = -1;
    int indexed = -1;
    int extended = -1;
    int relative = -1;
    int longRelative = -1;
    int registerPair = -1;
    int stackList = -1;
    bool immediate16 = false;
    bool userStack = false;   // PSHU/PULU: the list names S, not U
    // A 6800 instruction without operand that the 6809 does with these
    // bytes (CLC is ANDCC #$FE); empty for the 6809's own instructions.
    std::vector<uint8_t> sequence;
};

// Upper-case mnemonic (aliases and the 6800 spellings included) to its forms.
const std::map<std::string, InstructionForms> &instructionForms();
