// The debugger's trace line: one executed instruction's registers as text,
// always 68 characters, newline included:
//   "PC=E012, A=01, B=FF, CC=84, DP=00, X=1234, Y=0000, U=0400, S=07F0 <\n"
// The debugger window keeps these lines in its trace; the window-less runner
// writes the same lines to a file, so a trace from either reads the same.
#pragma once

#include <cstdint>

struct CMC6809Registers;

// The registers the debugger shows, copied from the processor's block at
// each refresh: the run loop may change the live block (an IRQ entry) before
// the widgets are written.
struct DebugRegisters
{
    uint8_t A = 0;
    uint8_t B = 0;
    uint8_t CC = 0;
    uint8_t DP = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t U = 0;
    uint16_t S = 0;
    uint16_t PC = 0;

    static DebugRegisters from(const CMC6809Registers &block);
};

namespace traceline {

constexpr int length = 68;

// Writes exactly `length` characters (the last one the newline) at `out`;
// no terminating zero.
void write(char *out, const DebugRegisters &registers);

} // namespace traceline
