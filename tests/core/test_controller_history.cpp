// The controller's history commands, as the debugger window uses them: back
// one instruction at a time through exactly the states the steps left; back
// to the last point where a breakpoint or watchpoint would have stopped; an
// input at a past point asking first when it drops more than a second; the
// recorded time run again without a second report or log line.
#include "logcapture.h"
#include "machinecontroller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Listener : CMachineListener
{
    void illegalInstruction(uint16_t address) override { reports.push_back(address); }
    bool futureMayBeDropped(int64_t cycles) override
    {
        asked.push_back(cycles);
        return answer;
    }
    std::vector<uint16_t> reports;
    std::vector<int64_t> asked;
    bool answer = false;
};

// 0100 LDS #$0700 / LDA #0 / loop: INCA / STA $0200 / LDB $0201 / BRA loop
const uint8_t loopProgram[] = {0x10, 0xCE, 0x07, 0x00, 0x86, 0x00, 0x4C, 0xB7,
                               0x02, 0x00, 0xF6, 0x02, 0x01, 0x20, 0xF7};
constexpr uint16_t incAddress = 0x0106, storeAddress = 0x0107, loadAddress = 0x010A;

struct Snapshot
{
    CMC6809Registers registers;
    uint8_t ram[2048];
    int64_t cycles;
};

Snapshot snapshotOf(CMachineController &c)
{
    Snapshot s;
    s.registers = c.registers();
    std::memcpy(s.ram, c.ram(), sizeof s.ram);
    s.cycles = c.totalCycles();
    return s;
}

::testing::AssertionResult same(const Snapshot &a, const Snapshot &b)
{
    const CMC6809Registers &x = a.registers, &y = b.registers;
    if (x.A != y.A || x.B != y.B || x.CC != y.CC || x.DP != y.DP || x.X != y.X || x.Y != y.Y || x.U != y.U ||
        x.S != y.S || x.PC != y.PC)
        return ::testing::AssertionFailure() << "registers differ, PC " << std::hex << x.PC << " vs " << y.PC;
    if (std::memcmp(a.ram, b.ram, sizeof a.ram) != 0)
        return ::testing::AssertionFailure() << "RAM differs";
    if (a.cycles != b.cycles)
        return ::testing::AssertionFailure() << "cycles " << a.cycles << " vs " << b.cycles;
    return ::testing::AssertionSuccess();
}

// The built-in monitor's machine, the program in RAM at its PC, the
// debugger attached in StepByStep, the history recording from here.
void prepare(CMachineController &c, const uint8_t *program, size_t size)
{
    c.runCycles(20000); // the monitor's cold start
    std::memcpy(c.ram() + 0x0100, program, size);
    c.ramChanged();
    c.board.cpu.registers()->PC = 0x0100;
    c.setDebuggerAttached(true);
    c.debugControl().setMode(CDebugControl::Mode::StepByStep);
    c.setHistoryRecording(true);
}

// One Start click's instruction.
void stepOnce(CMachineController &c)
{
    c.debugControl().requestStep();
    c.runCycles(1);
}

TEST(ControllerHistory, StepBackGivesTheStateOfEveryEarlierStep)
{
    CMachineController c;
    prepare(c, loopProgram, sizeof loopProgram);
    std::vector<Snapshot> states{snapshotOf(c)};
    for (int i = 0; i < 60; ++i) {
        stepOnce(c);
        states.push_back(snapshotOf(c));
    }
    for (int back = 59; back >= 0; --back) {
        SCOPED_TRACE(back);
        c.stepBack(1);
        ASSERT_TRUE(same(snapshotOf(c), states[size_t(back)]));
        EXPECT_TRUE(c.isStopped());
    }
    EXPECT_EQ(c.stepBack(1), c.history()->oldest()); // nothing before the start
    // Forward again, by steps: the same states, then the present.
    for (int i = 1; i <= 60; ++i) {
        stepOnce(c);
        ASSERT_TRUE(same(snapshotOf(c), states[size_t(i)])) << i;
    }
    EXPECT_FALSE(c.inPast());
    // A jump anywhere, then back to the present.
    c.goToPosition(c.history()->oldest() + 17);
    EXPECT_TRUE(same(snapshotOf(c), states[17]));
    c.goToPresent();
    EXPECT_TRUE(same(snapshotOf(c), states.back()));
}

// Run mode is left for Stop by any move: the user wants to look there.
// Presses not yet read stay behind with the time they were made in.
TEST(ControllerHistory, AMoveHoldsTheProcessorAndDropsWaitingPresses)
{
    CMachineController c;
    prepare(c, loopProgram, sizeof loopProgram);
    c.debugControl().setMode(CDebugControl::Mode::Run);
    c.runCycles(500);
    EXPECT_FALSE(c.isStopped());
    c.pressKey(0, 0x02);
    c.pressKey(0, 0x04);
    ASSERT_FALSE(c.board.keypad.idle()); // the program never scans the keypad
    c.stepBack(3);
    EXPECT_TRUE(c.board.keypad.idle());
    EXPECT_TRUE(c.isStopped());
    EXPECT_EQ(c.debugControl().mode(), CDebugControl::Mode::Stop);
    const Snapshot there = snapshotOf(c);
    c.runCycles(500);
    EXPECT_TRUE(same(snapshotOf(c), there));
}

// Where running forward would have stopped: the PC on a breakpoint (before
// that instruction), or just after an instruction that touched a watched
// byte. Each call goes one stop further back; without any, to the start.
TEST(ControllerHistory, RunBackStopsWhereRunningForwardWouldHave)
{
    struct Row
    {
        const char *name;
        int breakpoint;       // -1: none
        int watched;          // -1: none
        WatchKind kind;
        CMachineController::BackStop expected;
        uint16_t hitPc;       // the PC whose instruction (or arrival) makes the stop
        bool afterInstruction;
    };
    const Row rows[] = {
        {"breakpoint", loadAddress, -1, WatchKind::Write, CMachineController::BackStop::Breakpoint, loadAddress, false},
        {"write", -1, 0x0200, WatchKind::Write, CMachineController::BackStop::Watchpoint, storeAddress, true},
        {"read", -1, 0x0201, WatchKind::Read, CMachineController::BackStop::Watchpoint, loadAddress, true},
        {"read, not written", -1, 0x0200, WatchKind::Read, CMachineController::BackStop::HistoryStart, 0, false},
        {"none", -1, -1, WatchKind::Write, CMachineController::BackStop::HistoryStart, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CMachineController c;
        prepare(c, loopProgram, sizeof loopProgram);
        const int64_t start = c.history()->current();
        std::vector<uint16_t> pcAt{c.registers().PC}; // the PC at each position from the start
        for (int i = 0; i < 42; ++i) {
            stepOnce(c);
            pcAt.push_back(c.registers().PC);
        }
        if (row.breakpoint >= 0)
            c.debugSession().breakpoints.add(uint16_t(row.breakpoint));
        if (row.watched >= 0)
            c.debugSession().watchpoints.add(uint16_t(row.watched), uint16_t(row.watched), row.kind);
        // The positions where a stop is due, newest first.
        std::vector<int64_t> hits;
        for (int64_t p = int64_t(pcAt.size()) - 2; p >= 1; --p) {
            const bool hit = row.afterInstruction ? pcAt[size_t(p - 1)] == row.hitPc : pcAt[size_t(p)] == row.hitPc;
            if (hit && row.expected != CMachineController::BackStop::HistoryStart)
                hits.push_back(p);
        }
        for (size_t i = 0; i < 2; ++i) {
            const CMachineController::BackStop reached = c.runBackToStop();
            EXPECT_EQ(reached, row.expected);
            const int64_t expected = i < hits.size() ? start + hits[i] : start;
            EXPECT_EQ(c.history()->current(), expected) << i;
            if (row.expected == CMachineController::BackStop::Breakpoint) {
                EXPECT_EQ(c.registers().PC, row.hitPc);
            }
        }
    }
}

TEST(ControllerHistory, LastWriteLandsOnTheWritingInstruction)
{
    CMachineController c;
    prepare(c, loopProgram, sizeof loopProgram);
    for (int i = 0; i < 30; ++i)
        stepOnce(c);
    const uint8_t written = c.ram()[0x0200];
    ASSERT_TRUE(c.goToLastWrite(0x0200, 0x0200));
    EXPECT_EQ(c.registers().PC, storeAddress);
    EXPECT_EQ(uint8_t(c.registers().A), written); // about to store what the present holds
    // Through a mirror of the RAM, and as a range.
    c.goToPresent();
    ASSERT_TRUE(c.goToLastWrite(0x0A00, 0x0A00));
    EXPECT_EQ(c.registers().PC, storeAddress);
    c.goToPresent();
    ASSERT_TRUE(c.goToLastWrite(0x01FF, 0x0203));
    EXPECT_EQ(c.registers().PC, storeAddress);
    // A byte never written: nothing moves.
    c.goToPresent();
    const int64_t here = c.history()->current();
    EXPECT_FALSE(c.goToLastWrite(0x0300, 0x0300));
    EXPECT_EQ(c.history()->current(), here);
}

// The recorded future is dropped by a new input only after the user's
// consent when it is longer than a second of machine time.
TEST(ControllerHistory, AnInputInThePastAsksBeforeDroppingMoreThanASecond)
{
    CMachineController c;
    Listener listener;
    c.setListener(&listener);
    prepare(c, loopProgram, sizeof loopProgram);
    c.debugControl().setMode(CDebugControl::Mode::Run);
    c.runCycles(1500000);
    const int64_t newest = c.history()->newest();
    c.goToPosition(c.history()->oldest() + 10);
    ASSERT_GT(c.history()->futureCycles(), CMachineController::futureQuestionCycles);

    // Refused: nothing changes, the future stays.
    listener.answer = false;
    const uint8_t before = c.readByte(0x0300);
    EXPECT_FALSE(c.writeByte(0x0300, uint8_t(before + 1)));
    EXPECT_EQ(c.readByte(0x0300), before);
    EXPECT_EQ(c.setRegister(registers6809::Register::A, 0x12), CMachineController::RegisterEdit::Refused);
    c.pressKey(0, 0x02);
    EXPECT_TRUE(c.board.keypad.idle());
    c.nmi();
    EXPECT_EQ(listener.asked.size(), 4u);
    EXPECT_EQ(listener.asked.front(), c.history()->futureCycles());
    EXPECT_TRUE(c.inPast());
    EXPECT_EQ(c.history()->newest(), newest);

    // Accepted: the edit is made, and the machine goes on from here.
    listener.answer = true;
    EXPECT_TRUE(c.writeByte(0x0300, uint8_t(before + 1)));
    EXPECT_EQ(c.readByte(0x0300), uint8_t(before + 1));
    EXPECT_FALSE(c.inPast());
    EXPECT_EQ(c.history()->newest(), c.history()->current());

    // A short future goes without a question.
    c.debugControl().setMode(CDebugControl::Mode::StepByStep);
    for (int i = 0; i < 20; ++i)
        stepOnce(c);
    c.stepBack(10);
    const size_t asked = listener.asked.size();
    EXPECT_EQ(c.setRegister(registers6809::Register::B, 0x34), CMachineController::RegisterEdit::Done);
    EXPECT_EQ(listener.asked.size(), asked);
    EXPECT_FALSE(c.inPast());
}

// Turning the recording off at a past point brings the machine back to
// the present first: nothing the user did is lost.
TEST(ControllerHistory, RecordingOffReturnsToThePresent)
{
    CMachineController c;
    prepare(c, loopProgram, sizeof loopProgram);
    for (int i = 0; i < 25; ++i)
        stepOnce(c);
    const Snapshot present = snapshotOf(c);
    const int64_t line = c.timeline();
    c.stepBack(12);
    EXPECT_EQ(c.timeline(), line - 12);
    c.setHistoryRecording(false);
    EXPECT_FALSE(c.historyRecording());
    EXPECT_TRUE(same(snapshotOf(c), present));
    // The time line goes on where it was.
    EXPECT_EQ(c.timeline(), line);
    c.setHistoryRecording(true);
    stepOnce(c);
    EXPECT_EQ(c.timeline(), line + 1);
}

// An instruction run again (by a move, or stepping forward from a past
// point) neither writes its log line again nor reports an illegal opcode
// a second time.
TEST(ControllerHistory, RecordedTimeRunsAgainQuietly)
{
    // 0100 STA $4000 (nothing answers there) / an illegal opcode.
    const uint8_t program[] = {0xB7, 0x40, 0x00, 0x87};
    CMachineController c;
    Listener listener;
    c.setListener(&listener);
    prepare(c, program, sizeof program);
    LogCapture log;
    stepOnce(c);
    stepOnce(c);
    const QStringList first = log.lines();
    ASSERT_EQ(first.size(), 2) << first.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(listener.reports.size(), 1u);
    const Snapshot after = snapshotOf(c);
    c.stepBack(2);
    c.goToPosition(c.history()->current() + 1);
    c.stepBack(1);
    stepOnce(c);
    stepOnce(c);
    EXPECT_EQ(log.lines(), first);
    EXPECT_EQ(listener.reports.size(), 1u);
    EXPECT_TRUE(same(snapshotOf(c), after));
    EXPECT_FALSE(c.board.processorHeld);
}

// A launch typed while the history records (no debugger): the recorded time
// run again from its start, the NMI, the start put in the monitor's saved
// PC and the Cnt included, comes to the very same state.
TEST(ControllerHistory, ALaunchRunsAgainTheSame)
{
    // 0100 LDA #$2A / STA $0200 / SWI
    const uint8_t store[] = {0x86, 0x2A, 0xB7, 0x02, 0x00, 0x3F};
    CMachineController c;
    c.runCycles(20000); // the monitor's cold start: it waits for a key
    std::memcpy(c.ram() + 0x0100, store, sizeof store);
    c.ramChanged();
    c.setHistoryRecording(true);
    ASSERT_TRUE(c.launchProgram(0x0100));
    for (int i = 0; i < 300; ++i)
        c.tick();
    ASSERT_EQ(c.ram()[0x0200], 0x2A);
    const Snapshot after = snapshotOf(c);
    const int64_t newest = c.history()->newest();
    c.goToPosition(c.history()->oldest());
    c.goToPosition(newest);
    EXPECT_TRUE(same(snapshotOf(c), after));
}

} // namespace
