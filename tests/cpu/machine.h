// A bare processor on a flat 64 KB memory that can record every bus access
// in order, for the processor tests.
#pragma once

#include "flatmemory.h"
#include "mc6809.h"
#include "poke.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

// The processor with its reset vector (at the board's 0xE7FE) pointing at
// `start`, reset and ready to step.
class Machine : public FlatMachine
{
public:
    static constexpr uint16_t start = 0x0100;

    Machine()
    {
        poke(CMC6809::resetVector, {uint8_t(start >> 8), uint8_t(start & 0xFF)});
        cpu.create();
        cpu.reset(&bus, CMC6809::resetVector);
    }

    CMC6809Registers &r() { return *cpu.registers(); }
    uint8_t &at(uint16_t address) { return memory.bytes[address]; }
    uint16_t word(uint16_t address) { return uint16_t(at(address) << 8 | at(uint16_t(address + 1))); }

    void poke(uint16_t address, std::initializer_list<int> bytes) { ::poke(bus, address, bytes); }
    template <class Bytes> void poke(uint16_t address, const Bytes &bytes) { ::poke(bus, address, bytes); }
    // Places code at PC.
    void code(std::initializer_list<int> bytes) { poke(r().PC, bytes); }
    template <class Bytes> void code(const Bytes &bytes) { poke(r().PC, bytes); }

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

    CMC6809 cpu;
    uint16_t status = 0;
    uint8_t lastCycles = 0;
};

// A heap-allocated machine for tests (the memory and the decode table are
// 128 KB together).
inline std::unique_ptr<Machine> makeMachine() { return std::make_unique<Machine>(); }
