// The architectural registers as one comparable value, for tests that set a
// whole state, run an instruction and compare the whole result.
#pragma once

#include "machine.h"

#include <cstdio>

struct State
{
    uint8_t A, B, DP, CC;
    uint16_t X, Y, U, S, PC;

    bool operator==(const State &o) const
    {
        return A == o.A && B == o.B && DP == o.DP && CC == o.CC && X == o.X && Y == o.Y && U == o.U && S == o.S &&
               PC == o.PC;
    }

    static State of(const CMC6809Registers &r) { return {r.A, r.B, r.DP, r.CC, r.X, r.Y, r.U, r.S, r.PC}; }

    void applyTo(CMC6809Registers &r) const
    {
        r.A = A;
        r.B = B;
        r.DP = DP;
        r.CC = CC;
        r.X = X;
        r.Y = Y;
        r.U = U;
        r.S = S;
        r.PC = PC;
    }
};

inline void PrintTo(const State &s, std::ostream *out)
{
    char text[96];
    std::snprintf(text, sizeof text, "A=%02X B=%02X DP=%02X CC=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X", s.A, s.B,
                  s.DP, s.CC, s.X, s.Y, s.U, s.S, s.PC);
    *out << text;
}
