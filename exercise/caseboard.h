// CCaseBoard: the board as an exercise case uses it, and the one place where
// the exercise code touches the machine. Everything else in the exercise
// code asks this class, so when the machine is driven from elsewhere only
// this file changes.
//
// A case's machine is made the way a student's would be on the real board:
// the board built and reset with the RAM holding the fill byte, the monitor
// run from its cold start until it reads its keypad, the program and the
// case's bytes written into memory, the monitor's saved registers set, and
// Cnt pressed, so that the monitor itself builds the register frame and
// starts the program with the case's registers, as it would for a student.
#pragma once

#include "board.h"
#include "registers6809.h"

#include <cstdint>
#include <string>

class CCaseBoard
{
public:
    // A board of its own.
    CCaseBoard();
    // A board someone else assembled with the built-in monitor (the window's,
    // to show a case in the debugger): coldStart() fills its RAM and resets
    // it, and the illegal-instruction report stays its owner's (step() then
    // never reports one).
    explicit CCaseBoard(CBoard &machine);
    ~CCaseBoard();
    CCaseBoard(const CCaseBoard &) = delete;
    CCaseBoard &operator=(const CCaseBoard &) = delete;

    // Fresh chips with the built-in monitor, the RAM filled, a reset, then
    // the monitor's cold start until it waits for a key. False when it
    // never does (within coldStartCycles).
    bool coldStart(uint8_t ramFill);

    // Bytes through the bus, as the monitor's Mem would write them.
    void write(uint16_t address, const uint8_t *bytes, size_t count);
    uint8_t read(uint16_t address);

    // The monitor's saved user registers: what Cnt starts the program with.
    uint16_t savedRegister(registers6809::Register reg) const;
    void setSavedRegister(registers6809::Register reg, uint16_t value);

    // Presses Cnt and runs until the program's first instruction is at
    // `start`. False when the monitor does not start it (a stack outside the
    // RAM: it shows "Err- --" and waits again) within launchCycles.
    bool launch(uint16_t start);

    // The processor's registers now.
    uint16_t registerValue(registers6809::Register reg) const;
    uint16_t pc() const { return cpuRegisters.PC; }

    // The processor stands before an SWI (SWI2, SWI3) of the program in RAM,
    // the registers still the program's.
    bool atProgramSwi() const;

    // The opcode at `address` as a reason writes it ("02", "10 3E").
    std::string opcodeAt(uint16_t address);

    // One instruction. True when it was illegal; then `illegalAt` holds
    // its address.
    bool step();
    uint16_t illegalAt = 0;

    int64_t cycles() const { return board.totalCycles; }

    // The display read by the shapes of its digits, as every tool reads it.
    std::string displayText() const;

    static constexpr int64_t coldStartCycles = 2000000;
    static constexpr int64_t launchCycles = 200000;

private:
    CBoard ownBoard;

public:
    CBoard &board;

private:
    const CMC6809Registers &cpuRegisters;
    bool external = false;
    static void illegalSeen(void *context, uint16_t pageCode);
    bool illegal = false;
};
