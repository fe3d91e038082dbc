// One decoded instruction in the assembler's own syntax: text that tarrasm
// assembles back to the very same bytes.
//
// The debugger's listing shows this, not the fixed-column disassembly line:
// signed decimal offsets (-1,Y), branch and jump destinations as addresses
// or labels, stack lists without a trailing comma, and a forcing prefix
// wherever the assembler would otherwise choose a shorter encoding (<<0,X
// for a zero 5-bit offset, <n,X for an 8-bit offset that fits 5 bits, >n,X
// for a 16-bit one that fits 8, > for an extended address in page 0).
// Bytes that no instruction text gives back (an undefined opcode or indexed
// form, TFR between registers of different sizes, a PC-relative postbyte
// with unused register bits set) are shown as FCB of those bytes.
#pragma once

#include "disassembler.h"

#include <cstdint>
#include <functional>
#include <string>

// The name of an address, or an empty string.
using AddressName = std::function<std::string(uint16_t)>;

struct InstructionSource
{
    std::string mnemonic;
    std::string operand;
};

// `nameOf` may be empty: every address is then written as a number.
InstructionSource sourceText(const DecodedInstruction &instruction, const AddressName &nameOf = {});
