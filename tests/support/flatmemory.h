// 64 KB of RAM answering at every address, on a bus of its own: the setting
// for running the processor or the disassembler over arbitrary memory, where
// the board's map would only get in the way. Header-only, so the fuzz
// targets use it too.
#pragma once

#include "bus.h"
#include "component.h"

#include <cstdint>

class FlatMemory : public CComponent
{
public:
    FlatMemory() : CComponent(0, 0) {}
    bool isSelected(uint16_t) const override { return true; }
    uint8_t read(uint16_t address) override { return bytes[address]; }
    void write(uint16_t address, uint8_t value) override { bytes[address] = value; }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return bytes; }

    uint8_t bytes[65536] = {};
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
