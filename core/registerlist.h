// The processor's registers as the debugger shows and edits them: one row
// per register with its name and width, read and written through the
// register block. CC is also shown as its flag letters.
#pragma once

#include "mc6809.h"

#include <QString>

#include <cstdint>

struct RegisterDescription
{
    const char *name;
    int digits; // 2 for a byte, 4 for a word
    uint16_t (*get)(const CMC6809Registers &);
    void (*set)(CMC6809Registers &, uint16_t);
};

constexpr int registerCount = 9;
extern const RegisterDescription registerList[registerCount];

// "EFHINZVC" with a set flag as its letter and a clear one as "-".
QString ccFlagText(uint8_t cc);

// Sets a register from typed hexadecimal text; false (nothing changed) when
// the text is not a number that fits the register.
bool setRegisterFromText(CMC6809Registers &registers, int index, const QString &text);
