// The machine's history: going back and forward gives exactly the states a
// fresh run gives, on random programs and on the monitor with keys and a
// tape; the memory bound holds; the last write to a byte is found across
// interrupts.
#include "builtinmonitor.h"
#include "history.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

using State = CHistory::MachineState;

State stateOf(const CBoard &board)
{
    State state;
    CHistory::capture(board, state);
    return state;
}

::testing::AssertionResult sameState(const State &a, const State &b)
{
    if (a.sameMachine(b))
        return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    result << "cycles " << a.totalCycles << " vs " << b.totalCycles << ", PC " << std::hex << a.registers.PC << " vs "
           << b.registers.PC;
    for (int i = 0; i < CRAM6116::memorySize; ++i)
        if (a.ram[i] != b.ram[i]) {
            result << ", first RAM difference at " << i;
            break;
        }
    return result;
}

// A ROM whose reset vector is 0x0100 and IRQ vector 0x0200, the rest 0x12.
std::vector<uint8_t> ramProgramRom()
{
    std::vector<uint8_t> image(CROM2716::imageSize, 0x12);
    image[0x7FE] = 0x01;
    image[0x7FF] = 0x00;
    image[0x7F8] = 0x02;
    image[0x7F9] = 0x00;
    return image;
}

// A board with a random 2 KB RAM (a random program from 0x0100, random data
// everywhere else, S in RAM so that calls and interrupts stack there) and a
// ROM that restarts it: what a random program does to the PIA, the open bus
// and the stack is part of its state.
void randomMachine(CBoard &board, uint32_t seed)
{
    board.createChips();
    const std::vector<uint8_t> rom = ramProgramRom();
    board.rom->loadImage(rom.data(), int(rom.size()));
    std::mt19937 random(seed);
    uint8_t *ram = board.ram->storage();
    for (int i = 0; i < CRAM6116::memorySize; ++i)
        ram[i] = uint8_t(random());
    board.finishAssembly();
    board.cpu.registers()->S = 0x0700;
}

// Inputs given at positions: what a user or a key script does between two
// instructions.
using Inputs = std::multimap<int64_t, std::function<void(CBoard &)>>;

// Runs `count` instructions from the board's current state, giving each
// input once its position is reached (before the next instruction).
void run(CBoard &board, int64_t from, int64_t count, const Inputs &inputs)
{
    for (int64_t p = from; p < from + count; ++p) {
        auto range = inputs.equal_range(p);
        for (auto it = range.first; it != range.second; ++it)
            it->second(board);
        board.iterate();
    }
}

// A fresh machine, run to `position` with the same inputs.
template <typename Build> State freshState(Build build, int64_t position, const Inputs &inputs)
{
    CBoard board;
    build(board);
    run(board, 0, position, inputs);
    auto range = inputs.equal_range(position);
    for (auto it = range.first; it != range.second; ++it)
        it->second(board);
    return stateOf(board);
}

struct RandomCase
{
    uint32_t seed;
    int64_t length;   // instructions run forward
    int64_t backBy;   // then back by so many
};

class HistoryRandom : public ::testing::TestWithParam<RandomCase>
{
protected:
    LogCapture quiet; // random programs write to the open bus
};

TEST_P(HistoryRandom, BackEqualsAFreshRunAndForwardAgainEqualsTheEnd)
{
    const RandomCase c = GetParam();
    auto build = [&](CBoard &board) { randomMachine(board, c.seed); };
    CBoard board;
    build(board);
    CHistory history(board);
    run(board, 0, c.length, {});
    ASSERT_EQ(history.current(), c.length);
    const State end = stateOf(board);

    EXPECT_EQ(history.back(c.backBy), c.length - c.backBy);
    EXPECT_TRUE(sameState(stateOf(board), freshState(build, c.length - c.backBy, {})));

    // Then forward again, by single steps over the first few.
    for (int i = 0; i < 3 && history.current() < c.length; ++i)
        history.forward(1);
    history.goTo(c.length);
    EXPECT_TRUE(sameState(stateOf(board), end));

    // Running the machine itself forward from a past point gives the same
    // future as the recorded one.
    history.goTo(c.length - c.backBy);
    run(board, c.length - c.backBy, c.backBy, {});
    EXPECT_TRUE(sameState(stateOf(board), end));
    EXPECT_EQ(history.newest(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Programs, HistoryRandom,
                         ::testing::Values(RandomCase{1, 100, 1}, RandomCase{2, 5000, 1}, RandomCase{3, 5000, 4096},
                                           RandomCase{4, 20000, 9000}, RandomCase{5, 20000, 20000},
                                           RandomCase{6, 40000, 12345}, RandomCase{7, 8192, 4096},
                                           RandomCase{8, 8193, 1}));

// The monitor, with keys pressed and a tape started at chosen positions.
void monitorMachine(CBoard &board)
{
    board.createChips();
    board.rom->loadImage(builtinmonitor::image, builtinmonitor::imageSize);
    board.finishAssembly();
}

Inputs monitorInputs()
{
    Inputs inputs;
    // Rows and bits of a few keys (hex keys and function keys on rows 0-3).
    inputs.emplace(3000, [](CBoard &board) { board.pressKey(0, 0x02); });
    inputs.emplace(9000, [](CBoard &board) { board.pressKey(1, 0x04); });
    inputs.emplace(9000, [](CBoard &board) { board.pressKey(2, 0x01); });
    inputs.emplace(15000, [](CBoard &board) { board.nmi(); });
    inputs.emplace(21000, [](CBoard &board) {
        board.cassette.startPlaying("0000 1\n0150 0\n0150 1\n0300 0\n0150 1\n0150 0\n0300 1\n0150 0\n");
    });
    inputs.emplace(26000, [](CBoard &board) { board.pressKey(3, 0x08); });
    inputs.emplace(30000, [](CBoard &board) { board.cassette.stopPlaying(); });
    inputs.emplace(33000, [](CBoard &board) { board.reset(); });
    return inputs;
}

TEST(History, MonitorWithKeysAndATapeGoesBackToTheStatesOfAFreshRun)
{
    LogCapture quiet;
    const Inputs inputs = monitorInputs();
    CBoard board;
    monitorMachine(board);
    CHistory history(board);
    const int64_t length = 40000;
    run(board, 0, length, inputs);
    const State end = stateOf(board);

    // Positions around the inputs and inside the tape, in no order.
    for (int64_t at : {int64_t(21500), int64_t(2999), int64_t(3000), int64_t(3001), int64_t(39999),
                       int64_t(0), int64_t(9000), int64_t(24000), int64_t(30000), int64_t(33001)}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(history.goTo(at), at);
        EXPECT_TRUE(sameState(stateOf(board), freshState(monitorMachine, at, inputs)));
    }
    // Forward from a past point replays the keys and the tape.
    history.goTo(2000);
    run(board, 2000, length - 2000, {});
    EXPECT_TRUE(sameState(stateOf(board), end));
}

TEST(History, ANewInputAtAPastPointDropsTheFuture)
{
    LogCapture quiet;
    CBoard board;
    monitorMachine(board);
    CHistory history(board);
    run(board, 0, 10000, {});
    history.goTo(4000);
    EXPECT_TRUE(history.inPast());
    EXPECT_GT(history.futureCycles(), 0);
    board.pressKey(0, 0x02);
    EXPECT_FALSE(history.inPast());
    EXPECT_EQ(history.newest(), 4000);
    EXPECT_EQ(history.futureCycles(), 0);

    Inputs inputs;
    inputs.emplace(4000, [](CBoard &b) { b.pressKey(0, 0x02); });
    run(board, 4000, 3000, {});
    const State end = stateOf(board);
    EXPECT_TRUE(sameState(end, freshState(monitorMachine, 7000, inputs)));
    history.goTo(4500);
    EXPECT_TRUE(sameState(stateOf(board), freshState(monitorMachine, 4500, inputs)));
}

TEST(History, MemoryStaysWithinItsLimitAndTheOldestGoesFirst)
{
    LogCapture quiet;
    CBoard board;
    monitorMachine(board);
    const size_t limit = 200 * 1024;
    CHistory history(board, limit);
    const int64_t length = 1000000;
    run(board, 0, length, {});
    EXPECT_LE(history.bytesUsed(), limit);
    EXPECT_GT(history.oldest(), 0);
    EXPECT_EQ(history.newest(), length);
    // Whatever is left is exact.
    const int64_t oldest = history.oldest();
    EXPECT_EQ(history.goTo(0), oldest);
    EXPECT_TRUE(sameState(stateOf(board), freshState(monitorMachine, oldest, {})));

    // A smaller limit drops more at once.
    history.setByteLimit(limit / 4);
    EXPECT_LE(history.bytesUsed(), limit / 4);
    EXPECT_GT(history.oldest(), oldest);
}

// The main loop stores to 0x0040 once, then counts in 0x0041 for ever; the
// PIA's CA1 line interrupts it, and the handler pushes the registers over
// the stack and writes 0x0042. The last write to 0x0040 is the STA, however
// many interrupts came after it; through the mirror at 0x0840 too.
TEST(History, LastWriteFindsTheInstructionAcrossInterrupts)
{
    LogCapture quiet;
    CBoard board;
    board.createChips();
    const std::vector<uint8_t> rom = ramProgramRom();
    board.rom->loadImage(rom.data(), int(rom.size()));
    const uint8_t program[] = {
        0x10, 0xCE, 0x07, 0x00, // 0100 LDS #$0700
        0x86, 0x55,             // 0104 LDA #$55
        0x97, 0x40,             // 0106 STA <$40
        0x1C, 0xEF,             // 0108 ANDCC #$EF (IRQ on)
        0x0C, 0x41,             // 010A loop: INC <$41
        0x12,                   // 010C NOP
        0x20, 0xFB,             // 010D BRA loop
    };
    const uint8_t handler[] = {
        0xB6, 0xA0, 0x04, // 0200 LDA $A004 (clears the flag)
        0x0C, 0x42,       // 0203 INC <$42
        0x3B,             // 0205 RTI
    };
    uint8_t *ram = board.ram->storage();
    std::copy(std::begin(program), std::end(program), ram + 0x0100);
    std::copy(std::begin(handler), std::end(handler), ram + 0x0200);
    board.finishAssembly();
    CHistory history(board);
    // CA1 interrupts enabled on a rising edge, port A data selected.
    board.pia->cra = 0x07;
    board.inputChanged();
    int64_t p = 0;
    int interrupts = 0;
    for (; p < 30000; ++p) {
        if (p % 997 == 500) {
            board.pia->setCA1(1);
            board.pia->setCA1(0);
            board.inputChanged();
        }
        const uint16_t before = board.cpu.pc();
        board.iterate();
        if (board.cpu.pc() == 0x0200 && before != 0x0200)
            ++interrupts;
    }
    ASSERT_GT(interrupts, 20);

    ASSERT_EQ(board.ram->storage()[0x40], 0x55);

    for (uint16_t address : {uint16_t(0x0040), uint16_t(0x0840)}) {
        SCOPED_TRACE(address);
        const int64_t writer = history.lastWriteTo(address);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(history.current(), 30000); // the search leaves the machine where it was
        history.goTo(writer);
        EXPECT_EQ(board.cpu.pc(), 0x0106);
        history.goTo(30000);
    }
    // The counter is written by the loop's INC; the handler's byte by the
    // handler; a byte nothing wrote has no last write.
    history.goTo(history.lastWriteTo(0x0041));
    EXPECT_EQ(board.cpu.pc(), 0x010A);
    history.goTo(30000);
    history.goTo(history.lastWriteTo(0x0042));
    EXPECT_EQ(board.cpu.pc(), 0x0203);
    history.goTo(30000);
    EXPECT_EQ(history.lastWriteTo(0x0300), -1);

    // A breakpoint search backwards: the last time PC stood at the handler.
    CHistory::Search search;
    search.stopHere = [](const CBoard &b) { return const_cast<CBoard &>(b).cpu.pc() == 0x0200; };
    const int64_t hit = history.findLast(history.current(), search);
    ASSERT_GE(hit, 0);
    history.goTo(hit);
    EXPECT_EQ(board.cpu.pc(), 0x0200);
}

// Inputs given together at one position (keys, a tape) are all in the state
// every search and every jump comes back to.
TEST(History, InputsAtOnePositionSurviveASearchBackwards)
{
    LogCapture quiet;
    CBoard board;
    monitorMachine(board);
    CHistory history(board);
    board.pressKey(0, 0x02);
    board.pressKey(1, 0x04);
    board.cassette.startPlaying("0000 1\n0040 0\n0040 1\n0080 0\n");
    const Inputs none;
    run(board, 0, 200, none);
    const State end = stateOf(board);
    history.back(2);
    const State twoBack = stateOf(board);
    history.goTo(200);
    EXPECT_TRUE(sameState(stateOf(board), end));
    history.lastWriteTo(0x0300);
    EXPECT_EQ(history.current(), 200);
    EXPECT_TRUE(sameState(stateOf(board), end));
    history.back(2);
    EXPECT_TRUE(sameState(stateOf(board), twoBack));
}

// A history that is not there costs nothing and changes nothing: the same
// run with and without one ends in the same state.
TEST(History, RecordingDoesNotChangeTheRun)
{
    LogCapture quiet;
    auto build = [](CBoard &board) { randomMachine(board, 99); };
    CBoard with;
    build(with);
    {
        CHistory history(with);
        run(with, 0, 30000, {});
    }
    run(with, 30000, 1000, {});
    EXPECT_TRUE(sameState(stateOf(with), freshState(build, 31000, {})));
}

}
