// 64 KB of RAM answering at every address, on a bus of its own: the setting
// for running the processor or the disassembler over arbitrary memory, where
// the board's map would only get in the way. It can record every bus access
// in order, for the tests of what an instruction reads and writes.
// Header-only, so the fuzz targets use it too.
#pragma once

#include "bus.h"
#include "component.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

struct BusAccess
{
    bool write;
    uint16_t address;
    uint8_t value;
    bool operator==(const BusAccess &other) const
    {
        return write == other.write && address == other.address && value == other.value;
    }
};

inline BusAccess rd(uint16_t address, uint8_t value) { return {false, address, value}; }
inline BusAccess wr(uint16_t address, uint8_t value) { return {true, address, value}; }

inline void PrintTo(const BusAccess &access, std::ostream *out)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s %04X=%02X", access.write ? "W" : "R", access.address, access.value);
    *out << text;
}

// Every address answers, so the processor never meets the bus's floating
// reads; the accesses are recorded only while `recording` is on.
class FlatMemory : public CComponent
{
public:
    FlatMemory() : CComponent(0, 0) { accesses.reserve(256); }
    bool isSelected(uint16_t) const override { return true; }
    uint8_t read(uint16_t address) override
    {
        if (recording)
            accesses.push_back(rd(address, bytes[address]));
        return bytes[address];
    }
    void write(uint16_t address, uint8_t value) override
    {
        if (recording)
            accesses.push_back(wr(address, value));
        bytes[address] = value;
    }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return bytes; }

    uint8_t bytes[65536] = {};
    bool recording = false;
    std::vector<BusAccess> accesses;
};

// The memory and the bus that decodes every address to it. Large: allocate
// it rather than putting it on the stack.
struct FlatMachine
{
    FlatMachine()
    {
        bus.setComponents(list);
        bus.build();
    }
    FlatMachine(const FlatMachine &) = delete;
    FlatMachine &operator=(const FlatMachine &) = delete;

    FlatMemory memory;
    CComponent *list[2] = {&memory, nullptr};
    CBus bus;
};
