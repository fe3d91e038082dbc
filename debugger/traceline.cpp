/*
 * Copies the register block and formats such a copy as a trace line of fixed length.
 */
#include "traceline.h"

#include "mc6809.h"
#include "registers6809.h"

namespace {

using registers6809::Register;

constexpr Register traceOrder[] = {Register::PC, Register::A, Register::B, Register::CC, Register::DP,
                                   Register::X,  Register::Y, Register::U, Register::S};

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
    // The assignments take 49 characters and the eight separators 16; with the three below that
    // makes 68, so a change to traceOrder or the separator must also change length.
    out = registers6809::writeAssignments(out, r, traceOrder, ", ");
    *out++ = ' ';
    *out++ = '<';
    *out = '\n';
}
