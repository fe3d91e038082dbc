// P and L: the block on tape as the emulator's cassette records it, and a
// save -> tape text -> fresh board -> playback -> load round trip.
#include "monitorharness.h"
#include "runloop.h"

#include <gtest/gtest.h>

#include <QList>

#include <sstream>
#include <vector>

namespace {

// Drives the monitor's P and L commands on an emulated board and compares the recorded tape, the
// display and memory with expected values. saveBlock fills a block of memory and records it; its
// text then goes through edges for a check of the pulse timing, or through play into a second
// board. Tests that damage, cut or misplace the block expect Err-, and others interrupt a save or
// a load with a key or an NMI. The last test repeats the round trip through the run loop's ticks
// at different speeds.
struct Edge
{
    // Cycles since the previous edge, so the time spent at one level stands in the record of the
    // edge that ends it.
    int64_t delta;
    int level;
};

// A tape line is a decimal count, a blank and the new level: "0500 1" becomes {500, 1}. An empty
// piece, as split leaves after a final newline, is skipped.
std::vector<Edge> edges(const QByteArray &tape)
{
    std::vector<Edge> result;
    for (const QByteArray &line : tape.split('\n'))
        if (!line.isEmpty())
            result.push_back({line.left(line.indexOf(' ')).toLongLong(), line.endsWith('1') ? 1 : 0});
    return result;
}

// Polynomial 1021, start value FFFF, high bit first, no final inversion; the ASCII digits
// 123456789 give 29B1. It is computed apart from the monitor's own code, so the two check each
// other.
uint16_t crc16(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : bytes) {
        crc ^= uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// Low bit first, the order on tape: 02 gives 0 1 0 0 0 0 0 0. The CRC above takes its bits the
// other way round.
std::vector<int> bitsOf(const std::vector<uint8_t> &bytes)
{
    std::vector<int> bits;
    for (uint8_t byte : bytes)
        for (int bit = 0; bit < 8; ++bit)
            bits.push_back((byte >> bit) & 1);
    return bits;
}

// Saves $0200-$021F (a pattern) from a fresh monitor; returns the tape.
QByteArray saveBlock(MonitorHarness &monitor, uint16_t start = 0x0200, uint16_t end = 0x021F)
{
    // Since 13 is odd, 256 addresses in a row get 256 different values, so a shifted byte shows:
    // 0200 gets 07, 0201 gets 14. The int counter does not wrap even for an end of FFFF.
    for (int a = start; a <= end; ++a)
        monitor.poke(uint16_t(a), uint8_t(a * 13 + 7));
    char keys[64];
    std::snprintf(keys, sizeof keys, "P %X %X %X %X inc %X %X %X %X", start >> 12, (start >> 8) & 15,
                  (start >> 4) & 15, start & 15, end >> 12, (end >> 8) & 15, (end >> 4) & 15, end & 15);
    monitor.keys(keys);
    monitor.press("P", 3000);
    EXPECT_EQ(monitor.display().toStdString(), "5AuE --");
    // The default 32 bytes make 441 bits of at most about 1000 cycles, so the save ends well
    // within this run.
    monitor.run(3000000);
    EXPECT_EQ(monitor.display().toStdString(), "600d --");
    return QByteArray::fromStdString(monitor.board.cassette.text());
}

void play(MonitorHarness &monitor, const QByteArray &tape)
{
    monitor.keys("L");
    EXPECT_EQ(monitor.display().toStdString(), "rEAd --");
    monitor.board.cassette.startPlaying(tape.toStdString());
    // The count bounds the wait: a tape that never ends stops the loop after 400 runs instead of
    // hanging the test.
    for (int i = 0; i < 400 && monitor.board.cassette.playing; ++i)
        monitor.run(10000);
    // Time for the loader to act on the end of the tape and show its verdict.
    monitor.run(50000);
}

TEST(MonitorTape, BlockLayoutAndPulseTiming)
{
    MonitorHarness monitor;
    const QByteArray tape = saveBlock(monitor);
    const std::vector<Edge> e = edges(tape);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].delta, 0);
    EXPECT_EQ(e[0].level, 1);

    std::vector<uint8_t> block = {0x02, 0x00, 0x02, 0x1F};
    for (int a = 0x0200; a <= 0x021F; ++a)
        block.push_back(uint8_t(a * 13 + 7));
    // The CRC covers the two addresses as well as the data.
    const uint16_t crc = crc16(block);
    // 128 zeros lead in and a single 1 marks their end. With 32 address bits, 256 data bits, the
    // CRC high byte first and a closing zero byte that makes 128 + 1 + 32 + 256 + 24 = 441 bits,
    // or 882 edges.
    std::vector<int> expected(128, 0);
    expected.push_back(1);
    for (int bit : bitsOf(block))
        expected.push_back(bit);
    for (int bit : bitsOf({uint8_t(crc >> 8), uint8_t(crc), 0}))
        expected.push_back(bit);

    // Lines alternate: a rise, then a fall whose count is the high half.
    ASSERT_EQ(e.size(), expected.size() * 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Edge &rise = e[2 * i];
        const Edge &fall = e[2 * i + 1];
        ASSERT_EQ(rise.level, 1);
        ASSERT_EQ(fall.level, 0);
        const int64_t half = expected[i] ? 500 : 250;
        EXPECT_NEAR(double(fall.delta), double(half), half * 0.1) << "high half of bit " << i;
        // A low half is timed by the rise that ends it, so it is checked one bit later. The first
        // rise has no bit before it, and the last bit's low half has no edge to measure it by.
        if (i > 0) {
            const int64_t previous = expected[i - 1] ? 500 : 250;
            EXPECT_NEAR(double(rise.delta), double(previous), previous * 0.1) << "low half of bit " << i - 1;
        }
        EXPECT_LE(rise.delta, 10000);
    }
    EXPECT_EQ(monitor.board.pia->outputB() & 0x40, 0) << "cassette out low again";
}

TEST(MonitorTape, RoundTripThroughAFreshBoard)
{
    MonitorHarness saver;
    const QByteArray tape = saveBlock(saver);

    MonitorHarness loader;
    play(loader, tape);
    EXPECT_EQ(loader.display().toStdString(), "600d --");
    for (int a = 0x0200; a <= 0x021F; ++a)
        ASSERT_EQ(loader.peek(uint16_t(a)), uint8_t(a * 13 + 7)) << "address " << a;
    // The neighbours on both sides still hold 0: the load wrote nothing just outside the block.
    EXPECT_EQ(loader.peek(0x01FF), 0);
    EXPECT_EQ(loader.peek(0x0220), 0);
    // After a good load both Go and Mem offer the block's start address.
    loader.keys("Go");
    EXPECT_EQ(loader.display().toStdString(), "0200 PC");
    loader.keys("Mem");
    EXPECT_EQ(loader.display().toStdString(), "0200 --");
}

// The end address is inclusive, so equal addresses mean one byte; address 0 holds 0 * 13 + 7 = 7.
TEST(MonitorTape, OneByteRoundTrip)
{
    MonitorHarness saver;
    const QByteArray tape = saveBlock(saver, 0x0000, 0x0000);
    MonitorHarness loader;
    play(loader, tape);
    EXPECT_EQ(loader.display().toStdString(), "600d --");
    EXPECT_EQ(loader.peek(0x0000), 7);
}

TEST(MonitorTape, CorruptedBitShowsErr)
{
    MonitorHarness saver;
    QByteArray tape = saveBlock(saver);
    // The played high of pulse k is the recorded low before it: lengthen
    // one low in the data so that a 0 reads as a 1 there.
    QList<QByteArray> lines = tape.split('\n');
    // 129 leader bits and 32 address bits come first, so this is bit 4 of the third data byte:
    // address 0202, value 21, where that bit is 0.
    const int dataBit = 129 + 32 + 20; // a bit inside the data
    int line = 2 * (dataBit + 1);
    while (lines[line].startsWith("05"))
        line += 2; // find a 0 bit
    lines[line] = "0500 1";
    tape = lines.join('\n');

    MonitorHarness loader;
    play(loader, tape);
    EXPECT_EQ(loader.display().toStdString(), "Err- --");
    loader.keys("Go");
    EXPECT_EQ(loader.display().toStdString(), "0000 PC") << "the saved PC is set only by a good load";
}

TEST(MonitorTape, TapeBreakingOffShowsErr)
{
    MonitorHarness saver;
    QByteArray tape = saveBlock(saver);
    MonitorHarness loader;
    // The pulses stop before the CRC, so the loader has to give up by itself within the cycles
    // that play adds at the end.
    play(loader, tape.left(tape.size() / 2));
    EXPECT_EQ(loader.display().toStdString(), "Err- --");
}

TEST(MonitorTape, BlockOverTheMonitorsRamIsNotLoaded)
{
    MonitorHarness saver;
    // The block starts in user RAM and runs into the monitor's. Err- does not mean that memory is
    // untouched: the part before the limit stays stored.
    const QByteArray tape = saveBlock(saver, 0x0770, 0x078F);
    MonitorHarness loader;
    play(loader, tape);
    EXPECT_EQ(loader.display().toStdString(), "Err- --");
    EXPECT_EQ(loader.peek(0x0770), uint8_t(0x0770 * 13 + 7)) << "user RAM part loaded";
    loader.keys("Mem 1 2");
    EXPECT_EQ(loader.display().toStdString(), "0012 --") << "the monitor still works";
}

TEST(MonitorTape, KeyWhileWaitingForTheLeaderCancels)
{
    MonitorHarness monitor;
    monitor.keys("L");
    EXPECT_EQ(monitor.display().toStdString(), "rEAd --");
    monitor.press("Mem", 60000);
    EXPECT_EQ(monitor.display().toStdString(), "6809 uP");
    EXPECT_EQ(monitor.peek(0x07F0), 0x12) << "the key was read";
}

TEST(MonitorTape, NmiWhileSavingStopsTheTape)
{
    MonitorHarness monitor;
    monitor.keys("P 0 1 0 0 inc 0 1 F F");
    // 256 bytes make 2233 bits of at least about 500 cycles, over 1,100,000 in all, so the NMI
    // lands inside the save.
    monitor.press("P", 100000);
    monitor.nmi();
    monitor.run(20000);
    EXPECT_EQ(monitor.display().toStdString(), "6809 uP");
    EXPECT_EQ(monitor.board.pia->outputB() & 0x40, 0);
    const int64_t before = monitor.board.cassette.lastEventCycles;
    monitor.run(100000);
    EXPECT_EQ(monitor.board.cassette.lastEventCycles, before) << "no more edges";
}

TEST(MonitorTape, NmiWhileLoadingReturnsToSignOn)
{
    MonitorHarness monitor;
    monitor.keys("L");
    monitor.nmi();
    monitor.run(20000);
    EXPECT_EQ(monitor.display().toStdString(), "6809 uP");
}

} // namespace

namespace {

// The monitor driven by the run loop's ticks at a chosen speed, as the window
// drives it; keys are clicked between ticks.
struct PacedMonitor
{
    explicit PacedMonitor(int speed) { loop.setSpeed(speed); }

    void run(int64_t cycles)
    {
        // Time passes in whole ticks, so a run can go past the requested count, and by a lot at
        // high speed.
        const int64_t end = monitor.board.totalCycles + cycles;
        while (monitor.board.totalCycles < end)
            loop.tick();
    }

    void keys(const std::string &sequence)
    {
        std::istringstream words(sequence);
        std::string key;
        while (words >> key) {
            // Zero cycles here: the board's time must pass through the loop's ticks, not through
            // the harness.
            monitor.press(key, 0);
            run(MonitorHarness::keyCycles);
        }
    }

    MonitorHarness monitor;
    // Must stay declared after monitor, because members are built in that order and the loop is
    // given its board.
    CRunLoop loop{monitor.board};
};

struct SpeedPair
{
    int saveSpeed;
    int loadSpeed;
};

class MonitorTapeSpeeds : public ::testing::TestWithParam<SpeedPair> {};

// The cassette counts emulated cycles, so a tape keeps its timing whatever
// the speed it was saved and played at.
TEST_P(MonitorTapeSpeeds, BlockSavedAtOneSpeedLoadsAtAnother)
{
    PacedMonitor saver(GetParam().saveSpeed);
    for (int a = 0x0300; a <= 0x033F; ++a)
        saver.monitor.poke(uint16_t(a), uint8_t(a * 7 + 3));
    saver.keys("P 0 3 0 0 inc 0 3 3 F P");
    saver.run(3000000); // at the maximum speed a single tick may already hold the whole save
    ASSERT_EQ(saver.monitor.display().toStdString(), "600d --");
    const QByteArray tape = QByteArray::fromStdString(saver.monitor.board.cassette.text());

    PacedMonitor loader(GetParam().loadSpeed);
    loader.keys("L");
    ASSERT_EQ(loader.monitor.display().toStdString(), "rEAd --");
    loader.monitor.board.cassette.startPlaying(tape.toStdString());
    for (int i = 0; i < 400 && loader.monitor.board.cassette.playing; ++i)
        loader.run(10000);
    loader.run(50000);
    EXPECT_EQ(loader.monitor.display().toStdString(), "600d --");
    for (int a = 0x0300; a <= 0x033F; ++a)
        ASSERT_EQ(loader.monitor.peek(uint16_t(a)), uint8_t(a * 7 + 3)) << "address " << a;
}

INSTANTIATE_TEST_SUITE_P(Speeds, MonitorTapeSpeeds, ::testing::Values(
    SpeedPair{CRunLoop::maximumSpeed, 100}, // the case a user meets: save fast, load on the board's clock
    SpeedPair{100, 1000},
    SpeedPair{200, CRunLoop::maximumSpeed}));

} // namespace
