// The run loop's tick on a bare board: batches and their budget, the twenty
// phases and what each asks of the window, the debugger control's place in
// the iteration, a tick that never re-enters itself.
#include "board.h"
#include "debugcontrol.h"
#include "poke.h"
#include "runloop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A board whose program is a single branch-to-self loop: every instruction
// takes the same number of cycles and nothing else moves.
class RunLoop : public ::testing::Test
{
protected:
    static constexpr uint16_t loopAddress = 0xE000;
    static constexpr uint16_t irqHandlerAddress = 0xE100;

    void SetUp() override
    {
        board.createChips();
        std::vector<uint8_t> image(2048, 0x12); // NOP everywhere else
        image[0x000] = 0x20; // BRA *
        image[0x001] = 0xFE;
        image[0x100] = 0x20; // IRQ handler: BRA *
        image[0x101] = 0xFE;
        image[0x7F8] = 0xE1; // IRQ vector
        image[0x7F9] = 0x00;
        image[0x7FE] = 0xE0; // reset vector
        image[0x7FF] = 0x00;
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
    }

    // The cycles of one loop instruction, as the processor counts them.
    int loopCycles()
    {
        const int64_t before = board.totalCycles;
        board.iterate();
        return int(board.totalCycles - before);
    }

    // What a tick of that budget executes: each of its ten batches runs
    // whole instructions until the budget is reached.
    static int64_t tickCycles(int budget, int cycles)
    {
        const int64_t perBatch = (budget + cycles - 1) / cycles * cycles;
        return 10 * perBatch;
    }

    void tickUntilPhase(int phase)
    {
        while (loop.phase != phase)
            loop.tick();
    }

    CBoard board;
    CDebugControl control;
    CRunLoop loop{board, &control};
};

}

TEST(CycleBudget, NominalFrequencySpeedAndDebugger)
{
    struct Row
    {
        int speed;
        bool debugger;
        int64_t hertz;
        int budget;
    } rows[] = {
        {100, false, 1000000, 400}, // 10 x 400 cycles per 4 ms tick: 1 MHz
        {100, true, 1000000, 40},   // a tenth while every instruction is traced
        {50, false, 1000000, 200},
        {50, true, 1000000, 20},
        {25, true, 1000000, 10},
        {1, true, 1000000, 0},      // the fraction is dropped
        {100, false, 2000000, 800},
        {100, false, 10000000, 4000},
        {100, true, 10000000, 400},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.speed << " " << row.debugger << " " << row.hertz);
        EXPECT_EQ(CRunLoop::cycleBudgetFor(row.speed, row.debugger, row.hertz), row.budget);
    }
    EXPECT_EQ(CRunLoop::cycleBudgetFor(100, false), 400);
}

TEST_F(RunLoop, BudgetIsOneHundredUntilTheFirstPhaseTenThenFourHundred)
{
    const int cycles = loopCycles();
    ASSERT_GT(cycles, 0);
    for (int t = 0; t < 11; ++t) { // phases 0 to 10 run their batches at 100
        SCOPED_TRACE(t);
        const int64_t before = board.totalCycles;
        loop.tick();
        EXPECT_EQ(board.totalCycles - before, tickCycles(100, cycles));
    }
    EXPECT_EQ(loop.cycleBudget, 400);
    for (int t = 0; t < 25; ++t) {
        SCOPED_TRACE(t);
        const int64_t before = board.totalCycles;
        loop.tick();
        EXPECT_EQ(board.totalCycles - before, tickCycles(400, cycles));
    }
}

TEST_F(RunLoop, InstructionCrossingTheBudgetCompletesAndIsNotCarried)
{
    const int cycles = loopCycles();
    // A budget the loop's instruction cannot meet exactly: each batch runs
    // over it, and the next batch starts again from zero.
    const int budget = cycles * 5 + 1;
    loop.cycleBudget = budget;
    loop.phase = 11;
    const int64_t before = board.totalCycles;
    loop.tick();
    EXPECT_EQ(board.totalCycles - before, 10 * int64_t(cycles) * 6);
}

// Each phase's request reaches the window once per twenty ticks, at its own
// phase; the debugger's visibility is asked at phase 10 only.
TEST_F(RunLoop, PhasesCycleThroughTwentyAndAskTheWindowAtTheirOwn)
{
    std::vector<int> displayPhases, visibilityPhases, tapePhases;
    loop.refreshDisplay = [&] { displayPhases.push_back(loop.phase); };
    loop.debuggerVisible = [&] {
        visibilityPhases.push_back(loop.phase);
        return false;
    };
    loop.recordingEnded = [&] { tapePhases.push_back(loop.phase); };
    board.cassette.recordEdge(0, 1); // a recording, quiet from the start
    for (int t = 0; t < 45; ++t) {
        EXPECT_EQ(loop.phase, t % 20);
        loop.tick();
    }
    EXPECT_EQ(displayPhases, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(visibilityPhases, (std::vector<int>{10, 10}));
    EXPECT_EQ(tapePhases, (std::vector<int>{15, 15}));
}

TEST_F(RunLoop, RecordingEndedOnlyAfterMoreThanTenThousandQuietCycles)
{
    int asked = 0;
    loop.recordingEnded = [&] { ++asked; };
    for (const int64_t quiet : {int64_t(10000), int64_t(10001)}) {
        SCOPED_TRACE(quiet);
        tickUntilPhase(14);
        const int64_t before = board.totalCycles;
        loop.tick();
        const int64_t perTick = board.totalCycles - before; // the phase-15 tick runs as many
        board.cassette.recordEdge(board.totalCycles + perTick - quiet, 1);
        asked = 0;
        loop.tick();
        EXPECT_EQ(asked, quiet > 10000 ? 1 : 0);
    }
}

TEST_F(RunLoop, DebuggerVisibleCutsTheBudgetToFortyAtTheNextPhaseTen)
{
    bool visible = false;
    loop.debuggerVisible = [&] { return visible; };
    tickUntilPhase(11);
    visible = true;
    EXPECT_EQ(loop.cycleBudget, 400);
    EXPECT_FALSE(loop.debugVisible);
    tickUntilPhase(10);
    EXPECT_EQ(loop.cycleBudget, 400); // the phase-10 tick has not run yet
    loop.tick();
    EXPECT_TRUE(loop.debugVisible);
    EXPECT_EQ(loop.cycleBudget, 40);

    visible = false;
    tickUntilPhase(10);
    EXPECT_EQ(loop.cycleBudget, 40);
    loop.tick();
    EXPECT_FALSE(loop.debugVisible);
    EXPECT_EQ(loop.cycleBudget, 400);
}

TEST_F(RunLoop, SpeedFactorSetsTheBudget)
{
    loop.speed = 50;
    tickUntilPhase(10);
    loop.tick();
    EXPECT_EQ(loop.cycleBudget, 200);
}

// Hidden, the debugger's buttons mean nothing: the board runs freely.
TEST_F(RunLoop, HiddenDebuggerIsNotConsulted)
{
    control.setMode(CDebugControl::Mode::Stop);
    control.stopped = true;
    const int64_t before = board.totalCycles;
    loop.tick();
    EXPECT_GT(board.totalCycles, before);
}

// With the processor held, every iteration counts 10 cycles: a batch of 40
// is four idle iterations, and the total does not grow.
TEST_F(RunLoop, HeldProcessorStillTakesAPiaInterrupt)
{
    loop.debugVisible = true;
    loop.cycleBudget = 40;
    control.setMode(CDebugControl::Mode::Stop);
    control.stopped = true;
    int executed = 0;
    control.afterStep = [&](uint16_t, const CMC6809Registers *) { ++executed; };
    CMC6809Registers *r = board.cpu.registers();
    r->PC = 0x0100;
    r->S = 0x07F0;
    r->CC = 0x00; // IRQ accepted

    // CA1 interrupt enabled, then a falling edge on CA1.
    board.bus.writeByte(0xA006, 0x01); // control register A
    board.pia->setCA1(1);
    board.pia->setCA1(0);
    ASSERT_TRUE(board.pia->interruptRequest());

    const int64_t total = board.totalCycles;
    loop.tick();
    EXPECT_EQ(r->PC, irqHandlerAddress);
    EXPECT_EQ(r->S, 0x07F0 - 12); // the whole state was stacked
    EXPECT_TRUE(r->CC & 0x10);
    EXPECT_EQ(board.totalCycles, total); // and no instruction ran
    EXPECT_EQ(executed, 0);
}

TEST_F(RunLoop, VisibleDebuggerRunsEachIterationThroughTheControl)
{
    loop.debugVisible = true;
    loop.cycleBudget = 40;
    const int cycles = loopCycles();
    int executed = 0;
    control.afterStep = [&](uint16_t pc, const CMC6809Registers *) {
        EXPECT_EQ(pc, loopAddress);
        ++executed;
    };
    const int64_t before = board.totalCycles;
    loop.tick();
    EXPECT_EQ(board.totalCycles - before, tickCycles(40, cycles));
    EXPECT_EQ(int64_t(executed) * cycles, board.totalCycles - before);
}

// A modal box opened inside a tick runs an event loop in which the timer
// keeps firing; those ticks do nothing until the box closes.
TEST_F(RunLoop, TickNeverReentersItself)
{
    int64_t cyclesBefore = -1;
    int64_t cyclesAfterNestedTick = -1;
    int nestedPhase = -1;
    loop.refreshDisplay = [&] {
        cyclesBefore = board.totalCycles;
        loop.tick();
        cyclesAfterNestedTick = board.totalCycles;
        nestedPhase = loop.phase;
    };
    tickUntilPhase(1);
    loop.tick();
    EXPECT_EQ(cyclesAfterNestedTick, cyclesBefore);
    EXPECT_EQ(nestedPhase, 1);
    EXPECT_EQ(loop.phase, 2);
    const int64_t before = board.totalCycles;
    loop.tick(); // and ticks run again once it has returned
    EXPECT_GT(board.totalCycles, before);
}

// A chosen speed scales the cycles of every tick at once, without waiting
// for the next phase-10 tick: at 10 MHz a tick runs ten times the board's.
TEST_F(RunLoop, SpeedChoiceScalesEveryTickAtOnce)
{
    const int cycles = loopCycles();
    tickUntilPhase(11); // past the start-up budget
    struct Row
    {
        int speed;
        int budget;
    } rows[] = {{1000, 4000}, {500, 2000}, {200, 800}, {100, 400}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.speed);
        loop.setSpeed(row.speed);
        EXPECT_EQ(loop.cycleBudget, row.budget);
        for (int t = 0; t < 25; ++t) { // through a phase-10 tick: the budget stays
            const int64_t before = board.totalCycles;
            loop.tick();
            ASSERT_EQ(board.totalCycles - before, tickCycles(row.budget, cycles)) << "tick " << t;
        }
    }
}

TEST(SpeedChoices, OnlyTheOfferedFactors)
{
    for (int factor : {100, 200, 500, 1000, CRunLoop::maximumSpeed})
        EXPECT_TRUE(CRunLoop::isSpeedChoice(factor)) << factor;
    for (int factor : {-100, 1, 50, 300, 10000})
        EXPECT_FALSE(CRunLoop::isSpeedChoice(factor)) << factor;
}

// At the maximum speed a tick adds batches of the board's budget until its
// work has taken a tick's length; the clock here advances a fixed step each
// time it is read, so the count of batches is exact.
TEST_F(RunLoop, MaximumSpeedRunsBatchesUntilTheTickHasTakenItsTime)
{
    const int cycles = loopCycles();
    tickUntilPhase(11);
    loop.setSpeed(CRunLoop::maximumSpeed);
    EXPECT_EQ(loop.cycleBudget, 400);
    struct Row
    {
        int64_t step; // nanoseconds per clock reading
        int batches;
    } rows[] = {
        {CRunLoop::maximumTickWorkNanoseconds / 4, 10 + 3}, // readings at 1/4, 2/4, 3/4 run more; 4/4 stops
        {CRunLoop::maximumTickWorkNanoseconds / 40, 10 + 39},
        {CRunLoop::maximumTickWorkNanoseconds, 10}, // a slow host: the ten batches, no more
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.step);
        int64_t now = 0;
        loop.workClock = [&] { return now += row.step; };
        const int64_t before = board.totalCycles;
        loop.tick();
        EXPECT_EQ(board.totalCycles - before, tickCycles(400, cycles) / 10 * row.batches);
    }
}

// With the debugger up every instruction is traced: no extra batches.
TEST_F(RunLoop, MaximumSpeedWithTheDebuggerVisibleKeepsTheTracedPace)
{
    const int cycles = loopCycles();
    loop.debuggerVisible = [] { return true; };
    tickUntilPhase(11);
    loop.setSpeed(CRunLoop::maximumSpeed);
    int64_t now = 0;
    loop.workClock = [&] { return now += 1000; };
    const int64_t before = board.totalCycles;
    loop.tick();
    EXPECT_EQ(board.totalCycles - before, tickCycles(40, cycles));
}
