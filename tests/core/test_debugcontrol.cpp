// The debugger's execution control on a bare board: Run, Stop, StepByStep,
// Skip S/P and the trap address, on small programs in RAM.
#include "board.h"
#include "debugcontrol.h"
#include "disassembler.h"
#include "poke.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Mode = CDebugControl::Mode;

class DebugControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        board.createChips();
        std::vector<uint8_t> image(2048, 0x12);
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
        // 0x0100 NOP; NOP; JSR 0x0110; NOP; BRA *
        // 0x0110 NOP; NOP; RTS
        poke(board.bus, 0x0100, {0x12, 0x12, 0xBD, 0x01, 0x10, 0x12, 0x20, 0xFE});
        poke(board.bus, 0x0110, {0x12, 0x12, 0x39});
        registers().PC = 0x0100;
        registers().S = 0x07F0;
        registers().CC = 0x50; // interrupts masked
        control.modeChanged = [this](Mode mode) { selectedByControl.push_back(mode); };
    }

    CMC6809Registers &registers() { return *board.cpu.registers(); }
    uint16_t pc() { return board.cpu.pc(); }

    // The disassembly view's part of the Skip S/P bookkeeping: after every
    // executed instruction, the return address of the one at the new PC.
    void disassembleAfterEachStep()
    {
        control.afterStep = [this](uint16_t newPc, const CMC6809Registers *) {
            disassembler.disassemble(board.bus, newPc);
            control.skipBookkeeping(newPc, disassembler.returnAddress());
        };
    }

    // Iterations until the processor is held (or a limit); returns how many
    // executed an instruction.
    int runUntilHeld(int limit = 200)
    {
        int executed = 0;
        for (int i = 0; i < limit; ++i) {
            const int64_t before = board.totalCycles;
            control.iterate(board);
            if (board.totalCycles == before)
                break;
            ++executed;
        }
        return executed;
    }

    CBoard board;
    CDebugControl control;
    CDisassembler disassembler;
    std::vector<Mode> selectedByControl;
};

}

TEST_F(DebugControl, RunStopsAtTheTrapAndSelectsStop)
{
    control.setTrapText("112");
    EXPECT_EQ(runUntilHeld(), 5); // NOP NOP JSR NOP NOP
    EXPECT_EQ(pc(), 0x0112);
    EXPECT_TRUE(control.stopped);
    EXPECT_EQ(control.mode(), Mode::Stop);
    EXPECT_EQ(selectedByControl, std::vector<Mode>{Mode::Stop});
    const int64_t total = board.totalCycles;
    EXPECT_EQ(control.iterate(board), 10);
    EXPECT_EQ(board.totalCycles, total);
    EXPECT_EQ(pc(), 0x0112);
}

TEST_F(DebugControl, TrapTextIsHexadecimalUpperOrLowerCase)
{
    for (const char *text : {"011A", "11a"}) {
        SCOPED_TRACE(text);
        control.setMode(Mode::Run);
        control.stopped = false;
        control.setTrapText(text);
        poke(board.bus, 0x0110, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12});
        registers().PC = 0x0110;
        runUntilHeld();
        EXPECT_EQ(pc(), 0x011A);
    }
}

TEST_F(DebugControl, EmptyOrInvalidTrapStopsAtAddressZero)
{
    for (const char *text : {"", "xyz"}) {
        SCOPED_TRACE(text);
        control.setMode(Mode::Run);
        control.stopped = false;
        control.setTrapText(text);
        poke(board.bus, 0x0100, {0x7E, 0x00, 0x00}); // JMP 0x0000
        poke(board.bus, 0x0000, {0x12});
        registers().PC = 0x0100;
        EXPECT_EQ(runUntilHeld(), 1);
        EXPECT_EQ(pc(), 0x0000);
        EXPECT_EQ(control.mode(), Mode::Stop);
    }
}

TEST_F(DebugControl, HeldProcessorCountsTenCyclesAndNothingToTheTotal)
{
    struct Row
    {
        const char *name;
        Mode mode;
        bool stopDown;
        bool stopped;
        bool stepRequest;
        bool executes;
        bool stoppedAfter;
        bool requestAfter;
    } rows[] = {
        {"Stop held in Run", Mode::Run, true, false, false, false, true, false},
        {"Stop held with a step request", Mode::StepByStep, true, false, true, false, true, true},
        {"Stop checked, held", Mode::Stop, false, true, true, false, true, true},
        {"Stop checked, not yet held", Mode::Stop, false, false, false, true, false, false},
        {"Run releases a held processor", Mode::Run, false, true, false, true, false, false},
        {"Step without a request holds", Mode::StepByStep, false, true, false, false, true, false},
        {"Step with a request runs one", Mode::StepByStep, false, true, true, true, true, false},
        {"Step right after leaving Run", Mode::StepByStep, false, false, false, true, true, false},
        {"Run keeps a pending request", Mode::Run, false, true, true, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        registers().PC = 0x0100;
        control.setMode(row.mode);
        control.setStopHeld(row.stopDown);
        control.stopped = row.stopped;
        control.stepRequest = row.stepRequest;
        const int64_t total = board.totalCycles;

        const int n = control.iterate(board);

        EXPECT_EQ(pc(), row.executes ? 0x0101 : 0x0100);
        if (row.executes) {
            EXPECT_EQ(board.totalCycles - total, n);
            EXPECT_GT(n, 0);
        } else {
            EXPECT_EQ(n, 10);
            EXPECT_EQ(board.totalCycles, total);
        }
        EXPECT_EQ(control.stopped, row.stoppedAfter);
        EXPECT_EQ(control.stepRequest, row.requestAfter);
        control.setStopHeld(false);
    }
}

TEST_F(DebugControl, EachStartClickExecutesExactlyOneInstruction)
{
    control.setMode(Mode::StepByStep);
    EXPECT_EQ(runUntilHeld(), 1); // the first iteration finds nothing held
    EXPECT_EQ(pc(), 0x0101);
    for (uint16_t expected : {0x0102, 0x0110, 0x0111}) {
        control.requestStep();
        EXPECT_EQ(runUntilHeld(), 1);
        EXPECT_EQ(pc(), expected);
    }
    EXPECT_EQ(runUntilHeld(), 0);
}

TEST_F(DebugControl, ClicksInRunModeWaitForStepByStep)
{
    control.requestStep();
    control.requestStep();
    control.setTrapText("105");
    runUntilHeld(); // Run: the JSR and the subroutine, up to the trap
    EXPECT_EQ(pc(), 0x0105);
    EXPECT_TRUE(control.stepRequest);
    control.setMode(Mode::StepByStep);
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0106);
    EXPECT_FALSE(control.stepRequest);
    EXPECT_EQ(runUntilHeld(), 0);
}

TEST_F(DebugControl, SkipRunsAWholeSubroutineWhenTheDisassemblyIsOn)
{
    disassembleAfterEachStep();
    control.setMode(Mode::SkipSP);
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0101);
    control.requestStep();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0102); // JSR next
    EXPECT_EQ(control.pendingSkipAddress, 0x0105);
    control.requestStep();
    EXPECT_EQ(runUntilHeld(), 4); // JSR, NOP, NOP, RTS
    EXPECT_EQ(pc(), 0x0105);
    EXPECT_EQ(control.skipAddress, 0);
    EXPECT_EQ(control.mode(), Mode::SkipSP); // reaching it does not select Stop
    EXPECT_TRUE(selectedByControl.empty());
    control.requestStep();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0106);
}

TEST_F(DebugControl, SkipWithoutTheDisassemblyIsStepByStep)
{
    control.setMode(Mode::SkipSP);
    registers().PC = 0x0102;
    control.stopped = true;
    control.requestStep();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0110);
    EXPECT_EQ(control.skipAddress, 0);
}

TEST_F(DebugControl, LeavingSkipEndsTheFreeRunAtOnce)
{
    disassembleAfterEachStep();
    control.setMode(Mode::SkipSP);
    registers().PC = 0x0102;
    control.stopped = true;
    // The refresh that shows the JSR next is what arms the skip.
    control.afterStep(0x0102, &registers());
    control.requestStep();
    control.iterate(board); // the JSR
    EXPECT_EQ(pc(), 0x0110);
    EXPECT_EQ(control.skipAddress, 0x0105);
    EXPECT_TRUE(control.isRunMode());
    EXPECT_EQ(control.trapAddress(), 0x0105);
    control.setMode(Mode::StepByStep);
    EXPECT_FALSE(control.isRunMode());
    // The processor was running, not held: the iteration in progress
    // completes one instruction, whose refresh clears the skip address, and
    // from then on it waits for Start.
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0111);
    EXPECT_EQ(control.skipAddress, 0);
    EXPECT_EQ(runUntilHeld(), 0);
    control.requestStep();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0112);
}

TEST_F(DebugControl, SkipHonoursTheTrapWhenNoSkipIsInProgress)
{
    control.setMode(Mode::SkipSP);
    control.setTrapText("101");
    control.stopped = false;
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_TRUE(control.stopped);
    EXPECT_EQ(control.mode(), Mode::SkipSP);
}

// The views see every executed instruction, with the PC after it, and no
// held iteration.
TEST_F(DebugControl, AfterStepFollowsEveryExecutedInstruction)
{
    std::vector<uint16_t> seen;
    control.afterStep = [&](uint16_t newPc, const CMC6809Registers *r) {
        EXPECT_EQ(r, board.cpu.registers());
        seen.push_back(newPc);
    };
    control.setMode(Mode::StepByStep);
    runUntilHeld();
    control.requestStep();
    runUntilHeld();
    control.iterate(board); // held
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x0101, 0x0102}));
}
