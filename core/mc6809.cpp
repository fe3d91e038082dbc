// Placeholder until the processor lands: reset only.
#include "mc6809.h"
#include "bus.h"

#include <QtGlobal>

CMC6809::~CMC6809() { delete regs; }

void CMC6809::create() { regs = new CMC6809Registers{}; }

void CMC6809::reset(CBus *newBus, uint16_t vectorAddress)
{
    bus = newBus;
    regs->PC = bus->readWord(vectorAddress);
    regs->S = 0x8000;
    qDebug("Init Adresse: %04x Code: %02x\n", regs->PC, bus->readByte(regs->PC));
}

uint16_t CMC6809::step(uint8_t *cycles) { *cycles = 1; return 0; }
void CMC6809::interrupt(CMC6809Registers *, uint16_t) {}
void CMC6809::nmi(uint16_t) {}
