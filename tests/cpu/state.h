// The architectural registers as one comparable value, for tests that set a
// whole state, run an instruction and compare the whole result.
#pragma once

#include "machine.h"
#include "registers6809.h"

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
    using registers6809::Register;
    static constexpr Register order[] = {Register::A, Register::B, Register::DP, Register::CC, Register::X,
                                         Register::Y, Register::U,  Register::S,  Register::PC};
    char text[96];
    *registers6809::writeAssignments(text, s, order, " ") = '\0';
    *out << text;
}
