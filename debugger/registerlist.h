// The processor's registers as the debugger shows and edits them: one row
// per register, in the order the debugger's views list them, with its name
// and width taken from the register description (registers6809.h), read and
// written through the register block. CC is also shown as its flag letters.
#pragma once

#include "mc6809.h"
#include "registers6809.h"

#include <cstdint>
#include <string>

struct RegisterDescription
{
    const char *name;
    int digits; // 2 for a byte, 4 for a word
    uint16_t (*get)(const CMC6809Registers &);
    void (*set)(CMC6809Registers &, uint16_t);
};

// The debugger's order: the 8-bit registers, then the 16-bit ones.
constexpr registers6809::Register debuggerOrder[] = {
    registers6809::Register::A, registers6809::Register::B, registers6809::Register::CC,
    registers6809::Register::DP, registers6809::Register::X, registers6809::Register::Y,
    registers6809::Register::U, registers6809::Register::S, registers6809::Register::PC,
};
constexpr int registerCount = int(sizeof debuggerOrder / sizeof debuggerOrder[0]);
extern const RegisterDescription registerList[registerCount];

// "EFHINZVC" with a set flag as its letter and a clear one as "-".
std::string ccFlagText(uint8_t cc);

// Sets a register from typed hexadecimal text; false (nothing changed) when
// the text is not a number that fits the register.
bool setRegisterFromText(CMC6809Registers &registers, int index, const std::string &text);
