// The disassembler over random memory: every line is well formed, every
// step moves forward by a sane length, and nothing faults.
#include "bus.h"
#include "disassembler.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace {
class FlatMemory : public CComponent
{
public:
    FlatMemory() : CComponent(0, 0) {}
    bool isSelected(uint16_t) const override { return true; }
    uint8_t read(uint16_t address) override { return bytes[address]; }
    void write(uint16_t address, uint8_t value) override { bytes[address] = value; }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return bytes; }
    uint8_t bytes[65536];
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(quiet);
    static FlatMemory *memory = new FlatMemory;
    static CBus *bus = [] {
        static CBus b;
        static CComponent *list[] = {memory, nullptr};
        b.setComponents(list);
        b.build();
        return &b;
    }();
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
        const QString line = disassembler.disassemble(*bus, i == 0 ? start : 0);
        const uint16_t step = uint16_t(disassembler.address - expected);
        if (step < 1 || step > 5 || line.size() < 9 || line.size() > 64 || disassembler.page != 0)
            std::abort();
        expected = disassembler.address;
        if (size_t(i) * 5 > size + 8)
            break;
    }
    return 0;
}
