// The register names the assembler's operands accept and the codes they
// stand for. Every register lookup of the assembler goes through here.
#pragma once

#include "registers6809.h"

#include <string>

// The register a TFR/EXG operand names (any case); nullptr for a name that
// is no register.
const registers6809::Description *transferRegister(const std::string &name);

// Bit of an upper-case register name in a PSHS/PULS/PSHU/PULU list; 0 for
// the stack's own pointer (S for PSHS/PULS, U for PSHU/PULU), which cannot
// be listed; -1 for a name that is no register.
int stackListBit(const std::string &name, bool userStack);

// Register bits of an indexed postbyte for an upper-case index register
// (X Y U S); -1 for PC and PCR, which have their own forms; -2 otherwise.
int indexRegisterBits(const std::string &name);
