// A bare processor on a flat 64 KB memory that can record every bus access
// in order, for the processor tests.
#pragma once

#include "bus.h"
#include "mc6809.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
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

// The processor with its reset vector (at the board's 0xE7FE) pointing at
// `start`, reset and ready to step.
class Machine
{
public:
    static constexpr uint16_t start = 0x0100;

    Machine()
    {
        list[0] = &memory;
        list[1] = nullptr;
        bus.setComponents(list);
        bus.build();
        poke(CMC6809::resetVector, {uint8_t(start >> 8), uint8_t(start & 0xFF)});
        cpu.create();
        cpu.reset(&bus, CMC6809::resetVector);
    }

    CMC6809Registers &r() { return *cpu.registers(); }
    uint8_t &at(uint16_t address) { return memory.bytes[address]; }
    uint16_t word(uint16_t address) { return uint16_t(at(address) << 8 | at(uint16_t(address + 1))); }

    void poke(uint16_t address, std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            memory.bytes[address++] = b;
    }
    void poke(uint16_t address, const std::vector<uint8_t> &bytes)
    {
        for (uint8_t b : bytes)
            memory.bytes[address++] = b;
    }
    // Places code at PC.
    void code(std::initializer_list<uint8_t> bytes) { poke(r().PC, bytes); }
    void code(const std::vector<uint8_t> &bytes) { poke(r().PC, bytes); }

    // One instruction; returns its cycle count, keeps the status.
    uint8_t step()
    {
        uint8_t cycles = 0xEE;
        status = cpu.step(&cycles);
        return cycles;
    }

    // One instruction with its bus accesses recorded.
    std::vector<BusAccess> traceStep()
    {
        memory.accesses.clear();
        memory.recording = true;
        lastCycles = step();
        memory.recording = false;
        return memory.accesses;
    }

    FlatMemory memory;
    CBus bus;
    CComponent *list[2];
    CMC6809 cpu;
    uint16_t status = 0;
    uint8_t lastCycles = 0;
};

// A heap-allocated machine for tests (the memory and the decode table are
// 128 KB together).
inline std::unique_ptr<Machine> makeMachine() { return std::make_unique<Machine>(); }
