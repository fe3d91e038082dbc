// CDisassembler: one 6809 instruction as one text line for the debugger.
//
// The line holds the address, the opcode and operand bytes in hexadecimal,
// the mnemonic and the operand in assembler notation, in fixed columns
// (mnemonic from column 29, operand from column 36). Memory is read only
// through the bus, so the listing shows exactly what the processor would
// fetch. Besides the text, each call leaves where a jump, branch or call
// goes (target) and where a call returns (return address), and the address
// of the next instruction, so that successive calls walk through memory.
#pragma once

#include "opcodes.h"

#include <QString>

#include <cstdint>
#include <string>

class CBus;

class CDisassembler
{
public:
    CDisassembler();

    // Formats the instruction at `start`; a start of 0 continues right after
    // the instruction formatted by the previous call.
    QString disassemble(CBus &bus, uint16_t start);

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
