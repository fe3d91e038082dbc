// MonitorHarness: the board with the built monitor ROM, driven the way the
// main window drives it (the core's run-loop iteration), with keys clicked
// as the keypad buttons click them and the display read as the window's
// refresh shows it.
#pragma once

#include "assembler.h"
#include "board.h"
#include "traceline.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>

class MonitorHarness
{
public:
    // A fresh board, reset, run until the monitor has signed on.
    MonitorHarness();

    // Runs the real run-loop iteration until `cycles` more have passed.
    void run(int64_t cycles);

    // Clicks one key by its label ("0".."F", "inc", "dec", "Mem", "Reg",
    // "Go", "Cnt", "X", "Bpt", "Ofs", "P", "L", "blank"): the key's bit
    // replaces its PIA row byte, as the window's button does. Then runs
    // `cycles`.
    void press(const std::string &key, int64_t cycles = keyCycles);

    // Clicks keys separated by blanks, e.g. "Mem 1 2 3 4 inc".
    void keys(const std::string &sequence, int64_t cycles = keyCycles);

    // The seven characters the display shows ("AAAA DD").
    QString display() const;

    // The front-panel buttons outside the keypad.
    void nmi() { board.nmi(); }
    void reset() { board.reset(); }

    // Assembles `source` and writes every byte it emits into memory through
    // the bus. Fails the current test on an assembly error.
    AssemblerResult load(const std::string &source);

    uint8_t peek(uint16_t address) { return board.bus.readByte(address); }
    void poke(uint16_t address, uint8_t value) { board.bus.writeByte(address, value); }

    // A symbol of the monitor's own assembly (its RAM layout), from the
    // symbol file written beside the image.
    static uint16_t symbol(const std::string &name);

    // The user registers the monitor holds (its saved copy at REGS), read
    // and written in the monitor's own layout.
    using Registers = DebugRegisters;
    Registers savedRegisters();
    void setSavedRegisters(const Registers &registers);

    static constexpr int64_t keyCycles = 20000;

    CBoard board;

private:
    static const std::map<std::string, uint16_t> &symbols();
};
