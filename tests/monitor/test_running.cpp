// Running programs: Go, Cnt, breakpoints, the program's own SWI, NMI and
// reset, and the check of the user's stack.
#include "monitorharness.h"

#include <gtest/gtest.h>

namespace {

// A short straight program ending with SWI.
const char straight[] = R"(
        ORG     $0100
START   LDA     #$11
        LDB     #$22
        ADDA    #1      ; $0104
        INCB            ; $0106
        SWI             ; $0107
        FCB     $5A     ; $0108
)";

// A loop that stops at a breakpoint on each pass.
const char loop[] = R"(
        ORG     $0200
        CLRA
LOOP    INCA            ; $0201
        CMPA    #3
        BNE     LOOP
        SWI             ; $0206
        FCB     $77     ; $0207
)";

// The first Go opens the PC field, the digits edit it and the second Go starts the program. A ends
// as 11 + 1 = 12 and B as 22 + 1 = 23. The SWI at 0107 is one byte long, so the stop is at 0108,
// where the 5A gives the display a known byte to show.
TEST(MonitorRun, GoRunsToTheProgramsSwi)
{
    MonitorHarness monitor;
    monitor.load(straight);
    monitor.keys("Go 0 1 0 0");
    EXPECT_EQ(monitor.display().toStdString(), "0100 PC");
    monitor.keys("Go");
    EXPECT_EQ(monitor.display().toStdString(), "0108 5A") << "stopped after the SWI, showing the byte there";
    const auto r = monitor.savedRegisters();
    EXPECT_EQ(r.A, 0x12);
    EXPECT_EQ(r.B, 0x23);
    EXPECT_EQ(r.S, 0x0780) << "the SWI frame is taken off again";
    monitor.keys("Reg inc");
    EXPECT_EQ(monitor.display().toStdString(), "---A 12");
}

// Starting at 0104 skips both loads, so A and B keep their reset values. Cnt needs no second key
// press: it takes the PC just typed into the Go field.
TEST(MonitorRun, CntRunsFromTheSavedPcAtOnce)
{
    MonitorHarness monitor;
    monitor.load(straight);
    monitor.keys("Go 0 1 0 4 Cnt");
    EXPECT_EQ(monitor.display().toStdString(), "0108 5A");
    EXPECT_EQ(monitor.savedRegisters().A, 0x01) << "A was 0, one ADDA ran";
}

// Follows a breakpoint through its whole life. While the program runs, 0104 holds a trap; at the
// stop the ADDA opcode 8B must be back. Cnt then has to execute that ADDA, taking A from 11 to 12,
// before it runs on to the SWI.
TEST(MonitorRun, BreakpointStopsAndCntContinues)
{
    MonitorHarness monitor;
    monitor.load(straight);
    monitor.keys("Bpt 0 1 0 4 Go 0 1 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0104 8b") << "stopped at the breakpoint, before ADDA";
    EXPECT_EQ(monitor.savedRegisters().A, 0x11);
    EXPECT_EQ(monitor.peek(0x0104), 0x8B) << "the trap byte is gone";
    monitor.keys("Cnt");
    EXPECT_EQ(monitor.display().toStdString(), "0108 5A");
    EXPECT_EQ(monitor.savedRegisters().A, 0x12);
    EXPECT_EQ(monitor.peek(0x0104), 0x8B);
}

// A breakpoint on the start address does not stop the program before it has moved: the LDA there
// is executed first and the run ends at the SWI. 86 is the LDA opcode, put back afterwards.
TEST(MonitorRun, BreakpointAtTheStartIsSteppedFirst)
{
    MonitorHarness monitor;
    monitor.load(straight);
    monitor.keys("Bpt 0 1 0 0 Go 0 1 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0108 5A");
    EXPECT_EQ(monitor.peek(0x0100), 0x86);
}

// Each stop comes before INCA, so A reads 0, 1 and 2 at the three hits. The third Cnt makes A 3,
// the BNE falls through and the SWI at 0206 stops with 0207 on the display.
TEST(MonitorRun, BreakpointInALoopIsHitOnEveryPass)
{
    MonitorHarness monitor;
    monitor.load(loop);
    monitor.keys("Bpt 0 2 0 1 Go 0 2 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0201 4C");
    EXPECT_EQ(monitor.savedRegisters().A, 0);
    monitor.keys("Cnt");
    EXPECT_EQ(monitor.display().toStdString(), "0201 4C");
    EXPECT_EQ(monitor.savedRegisters().A, 1);
    monitor.keys("Cnt");
    EXPECT_EQ(monitor.savedRegisters().A, 2);
    monitor.keys("Cnt");
    EXPECT_EQ(monitor.display().toStdString(), "0207 77");
    EXPECT_EQ(monitor.savedRegisters().A, 3);
    EXPECT_EQ(monitor.peek(0x0201), 0x4C);
}

// The breakpoints sit on adjacent one-byte instructions, so each Cnt has to get past one and be
// caught by the very next. The last Cnt leaves 0304, runs the SWI at 0305 and stops at 0306.
TEST(MonitorRun, FourBreakpointSlotsAllStop)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0300
        NOP
        NOP             ; $0301
        NOP             ; $0302
        NOP             ; $0303
        NOP             ; $0304
        SWI
)");
    monitor.keys("Bpt 0 3 0 1 inc 0 3 0 2 inc 0 3 0 3 inc 0 3 0 4 Go 0 3 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0301 12");
    for (const char *stop : {"0302 12", "0303 12", "0304 12", "0306 00"}) {
        monitor.keys("Cnt");
        EXPECT_EQ(monitor.display().toStdString(), stop);
    }
    // 3F is the SWI opcode, which the monitor uses as its trap byte. The loop ends at 0304 because
    // the program's own SWI follows.
    for (uint16_t a = 0x0300; a <= 0x0304; ++a)
        EXPECT_NE(monitor.peek(a), 0x3F) << "no trap left at " << a;
}

// The second Bpt clears the slot on display, so the run passes 0104 and ends at the program's SWI.
TEST(MonitorRun, ClearedBreakpointDoesNotStop)
{
    MonitorHarness monitor;
    monitor.load(straight);
    monitor.keys("Bpt 0 1 0 4 Bpt Go 0 1 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0108 5A");
}

// SWI2 and SWI3 are two bytes long, a prefix and 3F. The first stop is therefore at 0102, showing
// SWI3's prefix 11, and the second at 0104, showing the NOP's 12.
TEST(MonitorRun, Swi2AndSwi3ReturnAfterThemselves)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0100
        SWI2
        SWI3
        NOP
)");
    monitor.keys("Go 0 1 0 0 Go");
    EXPECT_EQ(monitor.display().toStdString(), "0102 11");
    monitor.keys("Cnt");
    EXPECT_EQ(monitor.display().toStdString(), "0104 12");
}

// LDX takes three bytes, which puts the branch at 0403. It jumps to itself, so the interrupted PC
// is 0403 whenever the NMI arrives after LDX. S must read 0780 again, with the interrupt's frame
// taken off.
TEST(MonitorRun, NmiStopsATightLoop)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0400
        LDX     #$1234
HERE    BRA     HERE
)");
    monitor.keys("Go 0 4 0 0 Go");
    monitor.run(100000);
    EXPECT_EQ(monitor.display().toStdString(), "0400 PC") << "still running";
    monitor.nmi();
    monitor.run(20000);
    EXPECT_EQ(monitor.display().toStdString(), "0403 20");
    EXPECT_EQ(monitor.savedRegisters().X, 0x1234);
    EXPECT_EQ(monitor.savedRegisters().S, 0x0780);
    // Here the next instruction is the one being stepped, so a step has to execute it and still
    // stop at the same address.
    monitor.keys("X");
    EXPECT_EQ(monitor.display().toStdString(), "0403 20") << "BRA to itself";
}

// With no program running, an NMI brings back the sign-on but leaves the edited PC and the
// breakpoint alone, unlike the reset in the next test.
TEST(MonitorRun, NmiInTheMonitorReturnsToSignOnKeepingState)
{
    MonitorHarness monitor;
    monitor.keys("Go 1 2 3 4 Bpt 5 6");
    monitor.nmi();
    monitor.run(20000);
    EXPECT_EQ(monitor.display().toStdString(), "6809 uP");
    monitor.keys("Go");
    EXPECT_EQ(monitor.display().toStdString(), "1234 PC");
    monitor.keys("Bpt");
    EXPECT_EQ(monitor.display().toStdString(), "0056 b1");
}

// The program loops at 0500 and never reaches 0502, so the trap there stays in memory until the
// reset. Afterwards the original 12 must be back although the program never stopped, and
// breakpoints, S and PC must have their starting values.
TEST(MonitorRun, ResetPutsBackTrapsOfARunningProgram)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0500
HERE    BRA     HERE
        FCB     $12     ; $0502
)");
    monitor.keys("Bpt 0 5 0 2 Go 0 5 0 0 Go");
    EXPECT_EQ(monitor.peek(0x0502), 0x3F) << "the breakpoint is in place while running";
    monitor.reset();
    monitor.run(50000);
    EXPECT_EQ(monitor.display().toStdString(), "6809 uP");
    EXPECT_EQ(monitor.peek(0x0502), 0x12);
    monitor.keys("Bpt");
    EXPECT_EQ(monitor.display().toStdString(), "---- b1") << "breakpoints back to empty";
    monitor.keys("Reg dec");
    EXPECT_EQ(monitor.display().toStdString(), "0780 -5");
    monitor.keys("Reg");
    EXPECT_EQ(monitor.display().toStdString(), "0000 PC");
}

// A value for S, written as the four digit keys that enter it, and whether the monitor should
// agree to run with it.
struct StackCase
{
    const char *s;
    bool accepted;
};

class UserStack : public ::testing::TestWithParam<StackCase>
{
};

TEST_P(UserStack, IsCheckedBeforeAnythingRuns)
{
    MonitorHarness monitor;
    monitor.load(straight);
    for (const char *keys : {"Go", "Cnt", "X"}) {
        // The three ways of running share one board, so S and PC are typed again each time: a
        // round that was allowed to run has changed the saved PC. Reg starts at PC, and dec wraps
        // from there to S.
        monitor.keys(std::string("Reg dec ") + GetParam().s + " Go 0 1 0 0");
        monitor.keys(keys);
        if (GetParam().accepted)
            EXPECT_NE(monitor.display().toStdString(), "Err- --") << keys;
        else
            EXPECT_EQ(monitor.display().toStdString(), "Err- --") << keys;
    }
    // 8B is the ADDA opcode in the loaded program, which must have survived all three rounds.
    EXPECT_EQ(monitor.peek(0x0104), 0x8B);
}

// A full register frame takes 12 bytes below S. With 000C it fills 0000 to 000B and just fits,
// while 0005 would run below address 0. With 07F0 it would cover 07E4 to 07EF, where the RAM
// vectors lie, and with 0805 it would reach the display buffer at 07FA.
INSTANTIATE_TEST_SUITE_P(Monitor, UserStack,
                         ::testing::Values(StackCase{"0 7 8 0", true}, StackCase{"0 0 0 C", true},
                                           StackCase{"0 0 0 5", false}, StackCase{"0 7 F 0", false},
                                           StackCase{"0 8 0 5", false}, StackCase{"3 0 0 0", false},
                                           StackCase{"E 1 0 0", false}));

// With S at 0780 the 12-byte frame occupies 0774 to 077F. The bytes below it are filled with A5
// first and must still hold it after the run, so nothing may be pushed deeper than one frame.
TEST(MonitorRun, FrameIsTheOnlyUserRamWritten)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0600
        NOP
        SWI
)");
    for (int i = 0x700; i < 0x780; ++i)
        monitor.poke(uint16_t(i), 0xA5);
    monitor.keys("Go 0 6 0 0 Go");
    for (int i = 0x700; i < 0x774; ++i)
        ASSERT_EQ(monitor.peek(uint16_t(i)), 0xA5) << "address " << i;
}

} // namespace
