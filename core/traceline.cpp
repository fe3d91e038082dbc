#include "traceline.h"

#include "mc6809.h"

namespace {

const char hexDigits[] = "0123456789ABCDEF";

char *putText(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

char *putHex(char *out, unsigned value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        *out++ = hexDigits[(value >> shift) & 0xF];
    return out;
}

}

DebugRegisters DebugRegisters::from(const CMC6809Registers &block)
{
    DebugRegisters r;
    r.A = block.A;
    r.B = block.B;
    r.CC = block.CC;
    r.DP = block.DP;
    r.X = block.X;
    r.Y = block.Y;
    r.U = block.U;
    r.S = block.S;
    r.PC = block.PC;
    return r;
}

void traceline::write(char *out, const DebugRegisters &r)
{
    out = putHex(putText(out, "PC="), r.PC, 4);
    out = putHex(putText(out, ", A="), r.A, 2);
    out = putHex(putText(out, ", B="), r.B, 2);
    out = putHex(putText(out, ", CC="), r.CC, 2);
    out = putHex(putText(out, ", DP="), r.DP, 2);
    out = putHex(putText(out, ", X="), r.X, 4);
    out = putHex(putText(out, ", Y="), r.Y, 4);
    out = putHex(putText(out, ", U="), r.U, 4);
    out = putHex(putText(out, ", S="), r.S, 4);
    putText(out, " <\n");
}
