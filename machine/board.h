// CBoard: the Tarrabox 6809 board as drawn on its schematic.
//
//   0x0000-0x1FFF  RAM 6116, 2 KB seen four times   (base 0x0000, mask 0xE7FF)
//   0xA000-0xBFFF  PIA 6821 where address bit 2 = 1  (base 0xA004, mask 0xE007)
//   0xE000-0xFFFF  EPROM 2716, 2 KB seen four times (base 0xE000, mask 0xE7FF)
//   everything else: nothing answers
//
// The chip list is ROM (index 0), PIA (1), RAM (2). The 6809 takes its reset
// and NMI vectors at 0xE7FE/0xE7FC, which the EPROM's mirrors make the same
// bytes as 0xFFFE/0xFFFC; the PIA's IRQ outputs go to the processor's IRQ
// (vector 0xFFF8). PIA port B bit 6 drives the cassette output, bit 7 reads
// the cassette input.
//
// The board also runs one iteration of the run loop (an instruction and the
// signal traffic after it), so that a test or a benchmark drives the machine
// exactly as the window does, without a window.
#pragma once

#include "bus.h"
#include "cassette.h"
#include "mc6809.h"
#include "mc6821.h"
#include "ram6116.h"
#include "rom2716.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class CBoard
{
public:
    static constexpr uint16_t romBase = 0xE000;
    static constexpr uint16_t romMask = 0xE7FF;
    static constexpr uint16_t ramBase = 0x0000;
    static constexpr uint16_t ramMask = 0xE7FF;
    static constexpr uint16_t piaBase = 0xA004;
    static constexpr uint16_t piaMask = 0xE007;

    static constexpr uint16_t resetVector = 0xE7FE;
    static constexpr uint16_t nmiVector = 0xE7FC;
    static constexpr uint16_t irqVector = 0xFFF8;

    static constexpr uint8_t tapeOutBit = 0x40;
    static constexpr uint8_t tapeInBit = 0x80;

    CBoard();
    ~CBoard();
    CBoard(const CBoard &) = delete;
    CBoard &operator=(const CBoard &) = delete;

    // Assembly, in the order the window interleaves with its own work:
    // fresh chips handed to the bus, the image loaded, then the decode table
    // built and the processor reset.
    void createChips();
    void loadRom(const QByteArray &image)
    {
        rom->loadImage(reinterpret_cast<const uint8_t *>(image.constData()), int(image.size()));
    }
    void finishAssembly();

    // A reset is the user's way out of a held processor (below).
    void reset()
    {
        cpu.reset(&bus, resetVector);
        resetCycles = totalCycles;
        processorHeld = false;
        illegalRestartCycles = -1;
    }
    void nmi() { cpu.nmi(nmiVector); }
    void clearRam();

    // One run-loop iteration without the debugger: one instruction, then the
    // signals. Returns the instruction's cycles.
    int iterate()
    {
        uint8_t counter = 0;
        cpu.step(&counter);
        totalCycles += counter;
        afterInstruction();
        return counter;
    }

    // The signal traffic after every iteration, executed or held: the PIA's
    // interrupt request offered to the processor, port A's output latch
    // refreshed, cassette output edges recorded and the tape played into
    // port B bit 7.
    void afterInstruction()
    {
        // The chip through a reference taken once: every byte stored into
        // it could otherwise alias the owning pointer, which the compiler
        // would then load again for each use.
        CMC6821 &chip = *pia;
        // A direct (non-virtual) call: the board knows its PIA's type.
        if (chip.CMC6821::interruptRequest())
            cpu.interrupt(cpu.registers(), irqVector);
        chip.outputA();
        const uint8_t portB = chip.outputB();
        if ((portB ^ lastTapeOut) & tapeOutBit) {
            cassette.recordEdge(totalCycles, (portB & tapeOutBit) ? 1 : 0);
            lastTapeOut = portB & tapeOutBit;
        }
        if (cassette.playing) {
            const bool high = cassette.playLevel(totalCycles);
            const uint8_t out = chip.outputB();
            chip.setInputB(high ? uint8_t(out | tapeInBit) : uint8_t(out & ~tapeInBit));
        }
    }

    // A batch: iterations until their cycles reach the budget. The
    // instruction that crosses it completes; the excess is not carried over.
    // A held processor (below) ends the batch at once.
    int runBatch(int budget)
    {
        int sum = 0;
        if (processorHeld)
            return sum;
        do
            sum += batchCycles(iterate());
        while (sum < budget && !processorHeld);
        return sum;
    }

    // An illegal instruction restarts the processor at its reset vector's
    // value. When that restart leads straight back into an illegal
    // instruction (a ROM that does not run: fewer than
    // illegalRestartWindow cycles, a tenth of a second of emulated time,
    // since the restart), telling the user again would only repeat the
    // same box for ever; the processor is held instead, until a reset
    // (Rst, Nouveau, a new ROM). Called by the illegal-instruction handler
    // with the opcode's address; returns whether the user should be told
    // (the first one), false once the processor is held.
    bool illegalInstructionMet(uint16_t opcodeAddress)
    {
        const bool straightBack =
            illegalRestartCycles >= 0 && totalCycles - illegalRestartCycles < illegalRestartWindow;
        illegalRestartCycles = totalCycles;
        if (!straightBack)
            return true;
        processorHeld = true;
        heldAddress = opcodeAddress;
        return false;
    }

    static constexpr int64_t illegalRestartWindow = 100000;

    // The processor is held (the run loop no longer executes it) after an
    // illegal instruction at heldAddress that its restart ran straight
    // back into.
    bool processorHeld = false;
    uint16_t heldAddress = 0;

    // What an iteration counts against its batch. An illegal opcode on the
    // second or third page takes no cycles and restarts the processor; an
    // image whose reset code is such an opcode would otherwise keep a batch
    // from ever ending. It costs at least one cycle of the budget, without
    // touching totalCycles.
    static int batchCycles(int cycles) { return cycles > 0 ? cycles : 1; }

    CMC6809 cpu;
    CBus bus;
    CComponent *components[4] = {};
    std::unique_ptr<CROM2716> rom;
    std::unique_ptr<CMC6821> pia;
    std::unique_ptr<CRAM6116> ram;

    int64_t totalCycles = 0;
    int64_t resetCycles = 0; // totalCycles at the last reset
    uint8_t lastTapeOut = 0;
    CCassette cassette;

private:
    // totalCycles at the last restart after an illegal instruction; -1 when
    // there was none since the last reset.
    int64_t illegalRestartCycles = -1;
};
