// The processor on random memory and registers for many steps: no crash, no
// undefined behaviour, and every step leaves a sane cycle count.
#include "bus.h"
#include "fuzzsupport.h"
#include "mc6809.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    FlatMemory *memory = &fuzzsupport::flatMachine().memory;
    CBus *bus = &fuzzsupport::flatMachine().bus;

    // Memory: the input repeated over 64 KB; registers from its first bytes.
    if (size == 0)
        return 0;
    for (size_t i = 0; i < sizeof memory->bytes; ++i)
        memory->bytes[i] = data[i % size];

    CMC6809 cpu;
    cpu.create();
    cpu.reset(bus, 0xFFFE);
    CMC6809Registers *r = cpu.registers();
    auto byteAt = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    r->setD(uint16_t(byteAt(0) << 8 | byteAt(1)));
    r->X = uint16_t(byteAt(2) << 8 | byteAt(3));
    r->Y = uint16_t(byteAt(4) << 8 | byteAt(5));
    r->U = uint16_t(byteAt(6) << 8 | byteAt(7));
    r->S = uint16_t(byteAt(8) << 8 | byteAt(9));
    r->DP = byteAt(10);
    r->CC = byteAt(11);
    r->PC = uint16_t(byteAt(12) << 8 | byteAt(13));

    for (int step = 0; step < 5000; ++step) {
        uint8_t cycles = 0xAA;
        cpu.step(&cycles);
        if (cycles > 40)
            std::abort();
        if ((step & 63) == 0)
            cpu.interrupt(r, 0xFFF8);
        if ((step & 1023) == 512)
            cpu.nmi(0xFFFC);
    }
    return 0;
}
