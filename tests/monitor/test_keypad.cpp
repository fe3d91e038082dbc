// The keypad functions as a user meets them: a list of keys from the
// sign-on and the display after them.
#include "monitorharness.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a key sequence for keys() and the seven characters expected afterwards.
// The name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation.
struct KeyCase
{
    const char *name;
    const char *keys;
    const char *display;
};

class KeySequence : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeySequence, ShowsTheExpectedDisplay)
{
    // Each case gets its own board, so memory, registers and breakpoints set by one row cannot
    // reach another.
    MonitorHarness monitor;
    monitor.keys(GetParam().keys);
    EXPECT_EQ(monitor.display().toStdString(), GetParam().display) << "keys: " << GetParam().keys;
}

// Digits shift in from the right: in MemDataDigitsShift the byte goes 07, 7A, A3, and in
// RegEditWord 1234 followed by 5 gives 2345. The Ofs rows expect target minus the address after a
// two-byte branch, stored at branch + 1: for 0100 to 0110 that is 0110 - 0102 = 0E at 0101. The
// limits follow from the signed byte: 0181 - 0102 = 7F still fits, 0182 gives 128 and is shown as
// dashes.
const KeyCase keyCases[] = {
    {"SignOn", "", "6809 uP"},
    {"SignOnIgnoresDigitsAndSteps", "1 2 inc dec blank", "6809 uP"},
    // Mem: address entry, digits shifting in, data mode after the 4th.
    {"MemStartsAtZero", "Mem", "0000 --"},
    {"MemFirstDigitReplaces", "Mem 7", "0007 --"},
    {"MemDigitsShiftIn", "Mem 1 2 3", "0123 --"},
    {"MemFourthDigitGoesToData", "Mem 1 2 3 4", "1234 00"},
    {"MemIncGoesToData", "Mem 5 inc", "0005 00"},
    {"MemDataDigitWritesAtOnce", "Mem 0 1 0 0 7", "0100 07"},
    {"MemDataDigitsShift", "Mem 0 1 0 0 7 A 3", "0100 A3"},
    {"MemIncMovesOn", "Mem 0 1 0 0 inc", "0101 00"},
    {"MemDecMovesBack", "Mem 0 1 0 0 dec", "00FF 00"},
    {"MemIncWrapsAtFFFF", "Mem F F F F inc", "0000 00"},
    {"MemDecWrapsAtZero", "Mem 0 0 0 0 dec", "FFFF 00"},
    {"MemNewAddressIsFresh", "Mem 0 1 0 0 7 inc 5", "0101 05"},
    {"MemRomReadsBackUnchanged", "Mem E 0 0 0 5", "E000 1A"},
    {"MemResumesAtLastAddress", "Mem 0 1 2 3 Reg Mem", "0123 --"},
    // Reg: names and order, wrapping, editing.
    {"RegStartsAtPc", "Reg", "0000 PC"},
    {"RegA", "Reg inc", "---A 00"},
    {"RegB", "Reg inc inc", "---b 00"},
    {"RegCc", "Reg inc inc inc", "--CC 50"},
    {"RegDp", "Reg inc inc inc inc", "--dP 00"},
    {"RegX", "Reg inc inc inc inc inc", "0000 -H"},
    {"RegY", "Reg inc inc inc inc inc inc", "0000 -y"},
    {"RegU", "Reg inc inc inc inc inc inc inc", "0000 -u"},
    {"RegS", "Reg inc inc inc inc inc inc inc inc", "0780 -5"},
    {"RegIncWraps", "Reg inc inc inc inc inc inc inc inc inc", "0000 PC"},
    {"RegDecWraps", "Reg dec", "0780 -5"},
    {"RegEditByte", "Reg inc 4 2", "---A 42"},
    {"RegEditByteKeepsTwoDigits", "Reg inc 1 2 3", "---A 23"},
    {"RegEditWord", "Reg dec 1 2 3 4 5", "2345 -5"},
    {"RegNextRegisterIsFresh", "Reg inc 4 inc 5", "---b 05"},
    // Go: the saved PC as a field.
    {"GoShowsPc", "Go", "0000 PC"},
    {"GoEditsPc", "Go 1 2 3", "0123 PC"},
    {"GoEditIsThePc", "Go 1 2 3 Reg", "0123 PC"},
    // Bpt: four slots, empty ones dashed, Bpt again clears.
    {"BptEmptySlot", "Bpt", "---- b1"},
    {"BptNextSlot", "Bpt inc", "---- b2"},
    {"BptDecWraps", "Bpt dec", "---- b4"},
    {"BptIncWraps", "Bpt inc inc inc inc", "---- b1"},
    {"BptSetFromZero", "Bpt 1 2", "0012 b1"},
    {"BptKeepsSlots", "Bpt 1 2 inc 3 dec", "0012 b1"},
    {"BptSecondSlot", "Bpt inc 3", "0003 b2"},
    {"BptAgainClears", "Bpt 1 2 Bpt", "---- b1"},
    {"BptAtZero", "Bpt 0", "0000 b1"},
    // Ofs: branch address, target, result.
    {"OfsStartsAtMemAddress", "Mem 0 1 0 0 Ofs", "0100 o1"},
    {"OfsTargetStartsAtBranch", "Mem 0 1 0 0 Ofs inc", "0100 o2"},
    {"OfsForward", "Mem 0 1 0 0 Ofs inc 0 1 1 0 inc", "0101 0E"},
    {"OfsMinus128", "Ofs 0 1 0 0 inc 0 0 8 2 inc", "0101 80"},
    {"OfsPlus127", "Ofs 0 1 0 0 inc 0 1 8 1 inc", "0101 7F"},
    {"OfsTooFar", "Ofs 0 1 0 0 inc 0 1 8 2 inc", "0101 --"},
    {"OfsTooFarBack", "Ofs 0 1 0 0 inc 0 0 8 1 inc", "0101 --"},
    {"OfsOutOfRangeIncDoesNothing", "Ofs 0 1 0 0 inc 0 1 8 2 inc inc", "0101 --"},
    {"OfsIncWritesAndEntersMem", "Ofs 0 1 0 0 inc 0 0 F E inc inc", "0101 FC"},
    {"OfsThenMemNext", "Ofs 0 1 0 0 inc 0 0 F E inc inc inc", "0102 00"},
    // P: start, end, end before start.
    {"PStart", "P", "0000 P1"},
    {"PStartEdit", "P 1 2", "0012 P1"},
    {"PEnd", "P 1 2 inc", "0000 P2"},
    {"PEndBeforeStartByP", "P 0 2 0 0 inc 0 1 0 0 P", "Err- --"},
    {"PEndBeforeStartByInc", "P 0 2 0 0 inc 0 1 0 0 inc", "Err- --"},
    {"ErrIgnoresDigits", "P 2 inc 1 inc 5 inc", "Err- --"},
    {"FunctionKeyLeavesErr", "P 2 inc 1 inc Mem", "0000 --"},
};

// Names each instance after its row, so a failure shows "RegEditWord" instead of an index.
INSTANTIATE_TEST_SUITE_P(Monitor, KeySequence, ::testing::ValuesIn(keyCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The table checks what the display shows for these keys; this reads the byte through the bus. The
// offset is 00FE - 0102 = -4, which is FC.
TEST(MonitorKeypad, OfsWritesTheOffset)
{
    MonitorHarness monitor;
    monitor.keys("Ofs 0 1 0 0 inc 0 0 F E inc inc");
    EXPECT_EQ(monitor.peek(0x0101), 0xFC);
}

// No inc follows the last two digits, so 56 at 0202 also shows that a digit is stored when typed
// and not when the address moves on.
TEST(MonitorKeypad, MemWritesBytes)
{
    MonitorHarness monitor;
    monitor.keys("Mem 0 2 0 0 1 2 inc 3 4 inc 5 6");
    EXPECT_EQ(monitor.peek(0x0200), 0x12);
    EXPECT_EQ(monitor.peek(0x0201), 0x34);
    EXPECT_EQ(monitor.peek(0x0202), 0x56);
}

// Repeats one key to tell a missed read from a double one. A lost press would leave 0011, and an
// extra one would supply the fourth digit and switch to data mode.
TEST(MonitorKeypad, EveryKeyTypedIsReadOnce)
{
    MonitorHarness monitor;
    monitor.keys("Mem 1 1 1");
    EXPECT_EQ(monitor.display().toStdString(), "0111 --");
}

// The 5 is pressed with 0 cycles, so its bit is put in the row byte but the monitor gets no time
// to read it. The 4 lies on the same row and overwrites that byte. Had both been read, the address
// would be 0054.
TEST(MonitorKeypad, TwoKeysOfOneRowBeforeAScanLeaveTheSecond)
{
    MonitorHarness monitor;
    monitor.press("Mem");
    monitor.press("5", 0); // replaced before the monitor looks
    monitor.press("4");
    EXPECT_EQ(monitor.display().toStdString(), "0004 --");
}

// Checks the last key code at 07F0 and the key count at 07F1. Mem, 1 and blank make three keys,
// and Reg the fourth.
TEST(MonitorKeypad, KeyCodeAndCountAtTheirFixedPlaces)
{
    MonitorHarness monitor;
    EXPECT_EQ(monitor.peek(0x07F0), 0xFF) << "no key read since reset";
    EXPECT_EQ(monitor.peek(0x07F1), 0x00);
    monitor.keys("Mem 1 blank");
    EXPECT_EQ(monitor.peek(0x07F0), 0x1B) << "the blank key is read and counted";
    EXPECT_EQ(monitor.peek(0x07F1), 3);
    monitor.keys("Reg");
    EXPECT_EQ(monitor.peek(0x07F0), 0x13);
    EXPECT_EQ(monitor.peek(0x07F1), 4);
    // 4 keys so far plus 253 make 257, which a byte counter holds as 1. The shorter run per key
    // keeps the loop quick, but it must still be long enough for the monitor to read each press,
    // or the count falls short.
    for (int i = 0; i < 253; ++i)
        monitor.press("blank", 2000);
    EXPECT_EQ(monitor.peek(0x07F1), 1) << "counted modulo 256";
}

// Compares the six buffer bytes at 07FA to 07FF with the digits latched in the PIA, after keys
// that have taken the display through address entry into data mode.
TEST(MonitorKeypad, DisplayBufferIsWhatThePiaLatches)
{
    MonitorHarness monitor;
    monitor.keys("Mem 1 2 3 4 5");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(monitor.peek(uint16_t(0x07FA + i)), monitor.board.pia->digit[i]) << "digit " << i;
        EXPECT_TRUE(monitor.peek(uint16_t(0x07FA + i)) & 0x80) << "bit 7 set";
    }
}

// Passes through the monitor's functions without starting a program: the final Go is pressed once,
// which just opens the PC field. Bit 6 of port B must be low at the end and the cassette must not
// be recording.
TEST(MonitorKeypad, CassetteOutputStaysLowAndUnrecorded)
{
    MonitorHarness monitor;
    monitor.keys("Mem 1 2 3 4 5 inc Reg inc Bpt 1 Ofs inc inc P inc Go");
    EXPECT_EQ(monitor.board.pia->outputB() & 0x40, 0);
    EXPECT_FALSE(monitor.board.cassette.recording);
}

// The four words at 07E8 to 07EE must point at the monitor's own entries after reset. The last
// check reads the byte at RTIINS, since a matching address alone would not prove that an RTI is
// there.
TEST(MonitorKeypad, ResetGivesTheRamVectors)
{
    MonitorHarness monitor;
    EXPECT_EQ(monitor.board.bus.readWord(0x07E8), MonitorHarness::symbol("RTIINS"));
    EXPECT_EQ(monitor.board.bus.readWord(0x07EA), MonitorHarness::symbol("RTIINS"));
    EXPECT_EQ(monitor.board.bus.readWord(0x07EC), MonitorHarness::symbol("STOPENT"));
    EXPECT_EQ(monitor.board.bus.readWord(0x07EE), MonitorHarness::symbol("STOPENT"));
    EXPECT_EQ(monitor.peek(MonitorHarness::symbol("RTIINS")), 0x3B) << "an RTI";
}

// Fills RAM below 0780 with i * 7, a pattern in which neighbouring bytes differ, so a stray or
// shifted write shows up. The keys avoid those that store: no digit is typed in Mem's data mode,
// and Ofs stops at its result, one inc short of writing it.
TEST(MonitorKeypad, MonitorNeverWritesUserRamWhileIdle)
{
    MonitorHarness monitor;
    for (int i = 0; i < 0x780; ++i)
        monitor.poke(uint16_t(i), uint8_t(i * 7));
    monitor.keys("Mem 1 2 inc dec Reg inc inc Bpt 4 inc Go 3 Ofs inc inc P inc");
    // Fatal, so that the first changed byte ends the test instead of reporting up to 1920
    // failures.
    for (int i = 0; i < 0x780; ++i)
        ASSERT_EQ(monitor.peek(uint16_t(i)), uint8_t(i * 7)) << "address " << i;
}

} // namespace
