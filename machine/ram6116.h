// CRAM6116: the board's 2 KB static RAM (a 6116).
//
// Registers: none; 2048 bytes. A fresh chip reads all zeros (real static RAM
// powers up with random contents; zeros make every run reproducible).
#pragma once

#include "component.h"

class CRAM6116 : public CComponent
{
public:
    static constexpr int memorySize = 2048;

    explicit CRAM6116(uint16_t base) : CComponent(base, memorySize) {}

    bool isSelected(uint16_t address) const override { return inWindow(address); }
    uint8_t read(uint16_t address) override { return memory[offsetOf(address) & (memorySize - 1)]; }
    void write(uint16_t address, uint8_t value) override { memory[offsetOf(address) & (memorySize - 1)] = value; }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return memory; }
    uint8_t *readPage(uint16_t pageStart) override { return linearPage(memory, memorySize, pageStart); }
    uint8_t *writePage(uint16_t pageStart) override { return linearPage(memory, memorySize, pageStart); }

private:
    uint8_t memory[memorySize] = {};
};
