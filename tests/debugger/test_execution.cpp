// The run loop's execution step while the debugger is visible: Run, Stop,
// StepByStep, Skip S/P and the trap address, on small programs in RAM.
#include "mainwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

class Execution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests drive the iterations themselves.
        for (QTimer *timer : window.findChildren<QTimer *>())
            timer->stop();
        window.debug.setBus(&window.board.bus);
        // 0x0100 NOP; NOP; JSR 0x0110; NOP; BRA *
        // 0x0110 NOP; NOP; RTS
        poke(0x0100, {0x12, 0x12, 0xBD, 0x01, 0x10, 0x12, 0x20, 0xFE});
        poke(0x0110, {0x12, 0x12, 0x39});
        cpu().registers()->PC = 0x0100;
        cpu().registers()->S = 0x07F0;
        cpu().registers()->CC = 0x50; // interrupts masked
    }

    void poke(uint16_t address, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            window.board.bus.writeByte(address++, uint8_t(b));
    }

    CMC6809 &cpu() { return window.board.cpu; }
    uint16_t pc() { return cpu().pc(); }

    template <class T>
    T *widget(const char *name)
    {
        return window.debug.findChild<T *>(QString::fromLatin1(name));
    }
    void select(const char *mode) { widget<QRadioButton>(mode)->setChecked(true); }
    void trap(const char *text) { widget<QLineEdit>("lineEditPCTrap")->setText(QString::fromLatin1(text)); }
    void start() { widget<QAbstractButton>("pushButtonStart")->click(); }

    // Iterations until the processor is held (or a limit); returns how many
    // executed an instruction.
    int runUntilHeld(int limit = 200)
    {
        int executed = 0;
        for (int i = 0; i < limit; ++i) {
            const int64_t before = window.board.totalCycles;
            window.debugExecute();
            if (window.board.totalCycles == before)
                break;
            ++executed;
        }
        return executed;
    }

    MainWindow window;
};

}

TEST_F(Execution, RunStopsAtTheTrapAndChecksStop)
{
    trap("112");
    EXPECT_EQ(runUntilHeld(), 5); // NOP NOP JSR NOP NOP
    EXPECT_EQ(pc(), 0x0112);
    EXPECT_TRUE(window.debugStopped);
    EXPECT_TRUE(widget<QRadioButton>("ButtonStop")->isChecked());
    const int64_t total = window.board.totalCycles;
    EXPECT_EQ(window.debugExecute(), 10);
    EXPECT_EQ(window.board.totalCycles, total);
    EXPECT_EQ(pc(), 0x0112);
}

TEST_F(Execution, TrapTextIsHexadecimalUpperOrLowerCase)
{
    trap("011A");
    poke(0x0110, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12});
    cpu().registers()->PC = 0x0110;
    runUntilHeld();
    EXPECT_EQ(pc(), 0x011A);
}

TEST_F(Execution, EmptyOrInvalidTrapStopsAtAddressZero)
{
    for (const char *text : {"", "xyz"}) {
        SCOPED_TRACE(text);
        select("ButtonRun");
        window.debugStopped = false;
        trap(text);
        poke(0x0100, {0x7E, 0x00, 0x00}); // JMP 0x0000
        poke(0x0000, {0x12});
        cpu().registers()->PC = 0x0100;
        EXPECT_EQ(runUntilHeld(), 1);
        EXPECT_EQ(pc(), 0x0000);
        EXPECT_TRUE(widget<QRadioButton>("ButtonStop")->isChecked());
    }
}

TEST_F(Execution, HeldProcessorCountsTenCyclesAndNothingToTheTotal)
{
    struct Row
    {
        const char *name;
        const char *mode;
        bool stopDown;
        bool stopped;
        bool stepRequest;
        bool executes;
        bool stoppedAfter;
        bool requestAfter;
    } rows[] = {
        {"Stop held in Run", "ButtonRun", true, false, false, false, true, false},
        {"Stop held with a step request", "ButtonStep", true, false, true, false, true, true},
        {"Stop checked, held", "ButtonStop", false, true, true, false, true, true},
        {"Stop checked, not yet held", "ButtonStop", false, false, false, true, false, false},
        {"Run releases a held processor", "ButtonRun", false, true, false, true, false, false},
        {"Step without a request holds", "ButtonStep", false, true, false, false, true, false},
        {"Step with a request runs one", "ButtonStep", false, true, true, true, true, false},
        {"Step right after leaving Run", "ButtonStep", false, false, false, true, true, false},
        {"Run keeps a pending request", "ButtonRun", false, true, true, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cpu().registers()->PC = 0x0100;
        select(row.mode);
        widget<QAbstractButton>("ButtonStop")->setDown(row.stopDown);
        window.debugStopped = row.stopped;
        window.debug.stepRequest = row.stepRequest;
        const int64_t total = window.board.totalCycles;

        const int n = window.debugExecute();

        EXPECT_EQ(pc(), row.executes ? 0x0101 : 0x0100);
        if (row.executes) {
            EXPECT_EQ(window.board.totalCycles - total, n);
            EXPECT_GT(n, 0);
        } else {
            EXPECT_EQ(n, 10);
            EXPECT_EQ(window.board.totalCycles, total);
        }
        EXPECT_EQ(window.debugStopped, row.stoppedAfter);
        EXPECT_EQ(window.debug.stepRequest, row.requestAfter);
        widget<QAbstractButton>("ButtonStop")->setDown(false);
    }
}

TEST_F(Execution, EachStartClickExecutesExactlyOneInstruction)
{
    select("ButtonStep");
    EXPECT_EQ(runUntilHeld(), 1); // the first iteration finds nothing held
    EXPECT_EQ(pc(), 0x0101);
    for (uint16_t expected : {0x0102, 0x0110, 0x0111}) {
        start();
        EXPECT_EQ(runUntilHeld(), 1);
        EXPECT_EQ(pc(), expected);
    }
    EXPECT_EQ(runUntilHeld(), 0);
}

TEST_F(Execution, ClicksInRunModeWaitForStepByStep)
{
    start();
    start();
    trap("105");
    runUntilHeld(); // Run: the JSR and the subroutine, up to the trap
    EXPECT_EQ(pc(), 0x0105);
    EXPECT_TRUE(window.debug.stepRequest);
    select("ButtonStep");
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0106);
    EXPECT_FALSE(window.debug.stepRequest);
    EXPECT_EQ(runUntilHeld(), 0);
}

TEST_F(Execution, SkipRunsAWholeSubroutineWhenTheDisassemblyIsOn)
{
    widget<QCheckBox>("checkBoxDesass")->setChecked(true);
    select("ButtonSkipSP");
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0101);
    start();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0102); // JSR next
    EXPECT_EQ(window.debug.pendingSkipAddress, 0x0105);
    start();
    EXPECT_EQ(runUntilHeld(), 4); // JSR, NOP, NOP, RTS
    EXPECT_EQ(pc(), 0x0105);
    EXPECT_EQ(window.debug.skipAddress, 0);
    EXPECT_TRUE(widget<QRadioButton>("ButtonSkipSP")->isChecked()); // reaching it does not check Stop
    start();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0106);
}

TEST_F(Execution, SkipWithoutTheDisassemblyIsStepByStep)
{
    select("ButtonSkipSP");
    cpu().registers()->PC = 0x0102;
    window.debugStopped = true;
    start();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0110);
    EXPECT_EQ(window.debug.skipAddress, 0);
}

TEST_F(Execution, LeavingSkipEndsTheFreeRunAtOnce)
{
    widget<QCheckBox>("checkBoxDesass")->setChecked(true);
    select("ButtonSkipSP");
    cpu().registers()->PC = 0x0102;
    window.debugStopped = true;
    // The refresh that shows the JSR next is what arms the skip.
    window.debug.afterStep(0x0102, cpu().registers());
    start();
    window.debugExecute(); // the JSR
    EXPECT_EQ(pc(), 0x0110);
    EXPECT_EQ(window.debug.skipAddress, 0x0105);
    EXPECT_TRUE(window.debug.isRunMode());
    select("ButtonStep");
    EXPECT_FALSE(window.debug.isRunMode());
    // The processor was running, not held: the iteration in progress
    // completes one instruction, whose refresh clears the skip address, and
    // from then on it waits for Start.
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0111);
    EXPECT_EQ(window.debug.skipAddress, 0);
    EXPECT_EQ(runUntilHeld(), 0);
    start();
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_EQ(pc(), 0x0112);
}

TEST_F(Execution, SkipHonoursTheTrapWhenNoSkipIsInProgress)
{
    select("ButtonSkipSP");
    trap("101");
    window.debugStopped = false;
    EXPECT_EQ(runUntilHeld(), 1);
    EXPECT_TRUE(window.debugStopped);
    EXPECT_TRUE(widget<QRadioButton>("ButtonSkipSP")->isChecked());
}
