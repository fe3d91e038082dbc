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
#include "keypad.h"
#include "mc6809.h"
#include "mc6821.h"
#include "ram6116.h"
#include "rom2716.h"

#include <cstdint>
#include <memory>

// What keeps the machine's history (CHistory). While attached, the board
// counts every executed instruction in `position` and calls positionReached
// when the count reaches `nextEvent`; it tells of every change made to the
// machine from outside between two instructions (its inputs).
class CHistoryRecorder
{
public:
    virtual ~CHistoryRecorder() = default;
    int64_t position = 0;  // instructions executed since the history began
    int64_t nextEvent = 0; // the position at which the recorder has work
    virtual void positionReached() = 0;
    virtual void inputChanged() = 0;
    // Fresh chips (another ROM): no earlier state can be restored on them.
    virtual void chipsReplaced() = 0;
};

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
    void loadRom(const uint8_t *image, int size) { rom->loadImage(image, size); }
    void finishAssembly();

    // A reset is the way out of a held processor (below). The monitor starts
    // afresh: keypadReadsAtReset tells when it has come to its keypad again.
    void reset()
    {
        cpu.reset(&bus, resetVector);
        resetCycles = totalCycles;
        keypadReadsAtReset = pia ? pia->keypadReads : 0;
        processorHeld = false;
        illegalRestartCycles = -1;
        inputChanged();
    }
    void nmi()
    {
        cpu.nmi(nmiVector);
        inputChanged();
    }
    void clearRam();

    // A key handed to the PIA (by the keypad queue, one at a time): it waits
    // in its row byte until the machine reads it.
    void pressKey(int row, uint8_t bit)
    {
        pia->keyRow[row] = bit;
        inputChanged();
    }

    // Every change made to the machine from outside between two
    // instructions (a key, a tape, NMI, Rst, an edit) goes through here,
    // so that a history records it as an input.
    void inputChanged()
    {
        signalsChanged();
        if (recorder)
            recorder->inputChanged();
    }

    // Attaches the history (null: none). While one is attached, every
    // executed instruction reaches it through the signal look, which then
    // runs after every instruction; the chips' own changes are followed in
    // chipHorizon instead.
    void setRecorder(CHistoryRecorder *newRecorder);
    CHistoryRecorder *historyRecorder() const { return recorder; }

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
    // port B bit 7. All of it can only change when the PIA is accessed or
    // its lines move, when a tape starts or stops, or when a playing tape
    // reaches its next line; until then the traffic would repeat what it
    // did last time, so an iteration only compares the cycle count with
    // signalHorizon, the count from which it must look again. The PIA and
    // the cassette pull the horizon down when they change; the look sets it
    // again (see serviceSignals).
    void afterInstruction()
    {
        if (totalCycles >= signalHorizon) {
            // A history's count, where nothing else needs a look.
            if (recorder && totalCycles < chipHorizon) {
                countInstruction();
                return;
            }
            serviceSignals(true);
        }
    }
    // The same after an iteration whose processor was held: no instruction.
    void afterHeldIteration()
    {
        if (totalCycles >= signalHorizon)
            serviceSignals(false);
    }

    // For code that sets chip or cassette fields directly rather than
    // through their operations (a debugger's edit, a test's fixture, a
    // restored state): the next iteration looks at every signal again.
    void signalsChanged()
    {
        signalHorizon = INT64_MIN;
        chipHorizon = INT64_MIN;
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

    // Stops the processor until the next reset: the run loop no longer
    // executes it. Whoever decides so (the controller, after illegal
    // instructions that would repeat for ever) gives the address to show.
    void hold(uint16_t address)
    {
        processorHeld = true;
        heldAddress = address;
    }

    // The processor is held (the run loop no longer executes it) at
    // heldAddress.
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
    // The PIA's count of keypad reads at the last reset: a larger count
    // means the monitor has started and looks at its keys.
    uint64_t keypadReadsAtReset = 0;
    uint8_t lastTapeOut = 0;
    CCassette cassette;
    // Presses waiting for the machine to read them, one at a time.
    CKeypad keypad;

    // The cycle count from which the next iteration must look at the
    // signals: INT64_MIN while an interrupt request stands or after a
    // change, the next line of a playing tape, otherwise never.
    int64_t signalHorizon = INT64_MIN;

private:
    friend class CHistory;
    // The controller's illegal-instruction rule keeps its restart time here,
    // where a history saves and restores it with the machine.
    friend class CMachineController;

    void serviceSignals(bool executed);
    void countInstruction()
    {
        if (++recorder->position >= recorder->nextEvent)
            recorder->positionReached();
    }
    // Where the chips pull the horizon down: signalHorizon itself, or
    // chipHorizon while a history keeps signalHorizon at its minimum.
    int64_t *chipHorizonTarget() { return recorder ? &chipHorizon : &signalHorizon; }

    CHistoryRecorder *recorder = nullptr;
    int64_t chipHorizon = INT64_MIN;

    // totalCycles at the last restart after an illegal instruction; -1 when
    // there was none since the last reset.
    int64_t illegalRestartCycles = -1;
};
