// A program running under the built-in monitor, as the tools that check it
// see it: whether it stands at its SWI (the end a program is written to have,
// where its registers are its own), the monitor's saved user registers (what
// Cnt starts a program with and where the monitor keeps them after a stop),
// and the opcode of an illegal instruction as a report writes it.
//
// The exercise engine and tarrarun both read the program through here, so
// "the program's registers" and "the program's SWI" mean one thing.
#pragma once

#include "board.h"
#include "registers6809.h"

#include <cstdint>
#include <string>

namespace programview {

// The processor stands before an SWI, SWI2 or SWI3 that lies in the RAM: the
// program is about to hand control back to the monitor, and the registers
// are still the program's. Read from the RAM chip itself, so no chip sees a
// read. An SWI the monitor placed as a breakpoint or a step trap is one too.
bool atProgramSwi(const CBoard &board);

// The built-in monitor's symbols name its save area: false when they do not
// (then the two calls below read and write nothing useful).
bool savedRegistersKnown();

// The monitor's saved user register (D is A and B together).
uint16_t savedRegister(const CBoard &board, registers6809::Register reg);
void setSavedRegister(CBoard &board, registers6809::Register reg, uint16_t value);

// The opcode at `address` as a report writes it: "02", or "10 3E" with its
// page prefix. Read through the bus.
std::string opcodeText(CBoard &board, uint16_t address);

}
