// The disassembler over random memory: every line is well formed, every
// step moves forward by a sane length, and nothing faults.
#include "bus.h"
#include "fuzzsupport.h"
#include "disassembler.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    FlatMemory *memory = &fuzzsupport::flatMachine().memory;
    CBus *bus = &fuzzsupport::flatMachine().bus;
    if (size < 2)
        return 0;
    // The first two bytes pick the start; the rest fills memory from there,
    // repeated, so instructions also wrap across 0xFFFF.
    const uint16_t start = uint16_t(data[0] << 8 | data[1]);
    data += 2;
    size -= 2;
    std::memset(memory->bytes, 0x12, sizeof memory->bytes);
    const size_t span = size * 2 + 16 < 65536 ? size * 2 + 16 : 65536;
    for (size_t i = 0; i < span && size > 0; ++i)
        memory->bytes[uint16_t(start + i)] = data[i % size];

    CDisassembler disassembler;
    uint16_t expected = start;
    for (int i = 0; i < 500; ++i) {
        const std::string line = disassembler.disassemble(*bus, i == 0 ? start : 0);
        const uint16_t step = uint16_t(disassembler.address - expected);
        if (step < 1 || step > 5 || line.size() < 9 || line.size() > 64 || disassembler.page != 0)
            std::abort();
        expected = disassembler.address;
        if (size_t(i) * 5 > size + 8)
            break;
    }
    return 0;
}
