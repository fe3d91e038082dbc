// Breakpoints and watchpoints decided by the debug session on the core,
// with programs assembled in-process.
#include "sessionfixture.h"

#include "debugcontrol.h"
#include "mc6821.h"

#include <utility>

namespace {

// A counted loop with a store into a variable and a subroutine call.
const char loopProgram[] = R"(
        ORG $0100
START   LDB #3
LOOP    LDA COUNT
        INCA
        STA COUNT
        BSR SUB
        DECB
        BNE LOOP
        SWI
SUB     NOP
        RTS
COUNT   FCB 0
)";

// ---- Breakpoints --------------------------------------------------------

TEST(BreakpointList, KeepsOneSortedEntryPerAddress)
{
    CBreakpoints list;
    EXPECT_TRUE(list.add(0x0200));
    EXPECT_TRUE(list.add(0x0100));
    EXPECT_FALSE(list.add(0x0200));
    ASSERT_EQ(list.list().size(), 2u);
    EXPECT_EQ(list.list()[0].address, 0x0100);
    EXPECT_EQ(list.list()[1].address, 0x0200);

    EXPECT_FALSE(list.toggle(0x0100)); // removed
    EXPECT_TRUE(list.toggle(0x0300));  // added
    EXPECT_FALSE(list.contains(0x0100));
    EXPECT_TRUE(list.isEnabledAt(0x0300));

    EXPECT_TRUE(list.setEnabled(0x0300, false));
    EXPECT_FALSE(list.isEnabledAt(0x0300));
    EXPECT_FALSE(list.reached(0x0300));
    EXPECT_FALSE(list.setEnabled(0x0400, true)); // no such breakpoint
    EXPECT_FALSE(list.remove(0x0400));
    EXPECT_TRUE(list.remove(0x0200));
    EXPECT_FALSE(list.reached(0x0200));
}

struct BreakpointCase
{
    const char *name;
    std::vector<std::pair<const char *, bool>> breakpoints; // label, enabled
    std::vector<const char *> stops;                        // labels, in order
    std::vector<unsigned> hits;                             // per breakpoint, at the halt
};

void PrintTo(const BreakpointCase &c, std::ostream *out) { *out << c.name; }

class Breakpoints : public SessionFixture, public ::testing::WithParamInterface<BreakpointCase>
{
};

TEST_P(Breakpoints, StopWhereEnabledAndCountHits)
{
    const BreakpointCase &c = GetParam();
    load(loopProgram);
    for (const auto &b : c.breakpoints) {
        session->breakpoints.add(symbol(b.first));
        session->breakpoints.setEnabled(symbol(b.first), b.second);
    }
    std::vector<uint16_t> stops;
    while (run()) {
        EXPECT_EQ(session->lastStop.reason, StopReason::Breakpoint);
        EXPECT_EQ(session->lastStop.pc, board.cpu.pc());
        stops.push_back(board.cpu.pc());
    }
    EXPECT_EQ(board.cpu.pc(), haltAddress) << "the program runs on to its end";
    std::vector<uint16_t> expected;
    for (const char *label : c.stops)
        expected.push_back(symbol(label));
    EXPECT_EQ(stops, expected);
    for (size_t i = 0; i < c.breakpoints.size(); ++i) {
        const int at = session->breakpoints.find(symbol(c.breakpoints[i].first));
        ASSERT_GE(at, 0);
        EXPECT_EQ(session->breakpoints.list()[size_t(at)].hits, c.hits[i]) << c.breakpoints[i].first;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Session, Breakpoints,
    ::testing::Values(
        BreakpointCase{"none", {}, {}, {}},
        // The loop's head is reached once from LDB, then twice by the branch.
        BreakpointCase{"loopHead", {{"LOOP", true}}, {"LOOP", "LOOP", "LOOP"}, {3}},
        BreakpointCase{"subroutine", {{"SUB", true}}, {"SUB", "SUB", "SUB"}, {3}},
        BreakpointCase{"disabled", {{"SUB", false}}, {}, {0}},
        BreakpointCase{"two", {{"SUB", true}, {"LOOP", true}}, {"LOOP", "SUB", "LOOP", "SUB", "LOOP", "SUB"}, {3, 3}},
        BreakpointCase{"oneOfTwoDisabled", {{"SUB", false}, {"LOOP", true}}, {"LOOP", "LOOP", "LOOP"}, {0, 3}}),
    [](const ::testing::TestParamInfo<BreakpointCase> &info) { return std::string(info.param.name); });

TEST_F(SessionFixture, SingleStepOntoBreakpointCountsNoHit)
{
    load(loopProgram);
    session->breakpoints.add(symbol("LOOP"));
    EXPECT_FALSE(iterate(false));
    EXPECT_EQ(board.cpu.pc(), symbol("LOOP"));
    EXPECT_EQ(session->breakpoints.list()[0].hits, 0u);
}

// ---- Watchpoints --------------------------------------------------------

struct ExpectedHit
{
    uint16_t address;
    WatchKind access;
    uint8_t oldValue;
    uint8_t newValue;
};

struct WatchCase
{
    const char *name;
    const char *source; // ORG'd at 0x0100; S starts at 0x0780
    std::vector<std::tuple<uint16_t, uint16_t, WatchKind, bool>> watches; // first, last, kind, enabled
    const char *stopAfter;                                                 // label of the instruction, or null
    std::vector<ExpectedHit> hits;
};

void PrintTo(const WatchCase &c, std::ostream *out) { *out << c.name; }

class Watchpoints : public SessionFixture, public ::testing::WithParamInterface<WatchCase>
{
};

TEST_P(Watchpoints, StopAfterTheInstructionWithOldAndNewValues)
{
    const WatchCase &c = GetParam();
    load(c.source);
    for (const auto &w : c.watches) {
        const int i = session->watchpoints.add(std::get<0>(w), std::get<1>(w), std::get<2>(w));
        session->watchpoints.setEnabled(i, std::get<3>(w));
    }
    const bool stopped = run();
    if (!c.stopAfter) {
        EXPECT_FALSE(stopped);
        EXPECT_EQ(board.cpu.pc(), haltAddress);
        return;
    }
    ASSERT_TRUE(stopped);
    const CStopReport &stop = session->lastStop;
    EXPECT_EQ(stop.reason, StopReason::Watchpoint);
    EXPECT_EQ(stop.instructionAddress, symbol(c.stopAfter));
    EXPECT_EQ(stop.pc, board.cpu.pc());
    EXPECT_NE(stop.pc, stop.instructionAddress) << "stops after the instruction";
    ASSERT_EQ(stop.hits.size(), c.hits.size());
    for (size_t i = 0; i < c.hits.size(); ++i) {
        EXPECT_EQ(stop.hits[i].address, c.hits[i].address) << i;
        EXPECT_EQ(stop.hits[i].access, c.hits[i].access) << i;
        EXPECT_EQ(stop.hits[i].oldValue, c.hits[i].oldValue) << i;
        EXPECT_EQ(stop.hits[i].newValue, c.hits[i].newValue) << i;
    }
}

const char storeProgram[] = R"(
        ORG $0100
FIRST   LDA $0200
        LDA #$42
HERE    STA $0200
        SWI
        ORG $0200
        FCB $11
)";

const char incProgram[] = R"(
        ORG $0100
        LDA #1
HERE    INC $0200
        SWI
        ORG $0200
        FCB $7F
)";

const char pushProgram[] = R"(
        ORG $0100
        LDD #$1234
        LDX #$5678
HERE    PSHS D,X
        SWI
)";

const char wordProgram[] = R"(
        ORG $0100
        LDD #$ABCD
HERE    STD $0300
        SWI
)";

constexpr auto R = WatchKind::Read;
constexpr auto W = WatchKind::Write;
constexpr auto RW = WatchKind::Access;

INSTANTIATE_TEST_SUITE_P(
    Session, Watchpoints,
    ::testing::Values(
        // The LDA reads the byte first: a write watch lets it pass.
        WatchCase{"writeOnly", storeProgram, {{0x0200, 0x0200, W, true}}, "HERE", {{0x0200, W, 0x11, 0x42}}},
        WatchCase{"readOnly", storeProgram, {{0x0200, 0x0200, R, true}}, "FIRST", {{0x0200, R, 0x11, 0x11}}},
        WatchCase{"writeOnlyNeverWritten", incProgram, {{0x0201, 0x0201, W, true}}, nullptr, {}},
        WatchCase{"readStopsAtTheLoad", incProgram, {{0x0200, 0x0200, R, true}}, "HERE", {{0x0200, R, 0x7F, 0x7F}}},
        // A read-modify-write meets both conditions in one instruction.
        WatchCase{"eitherOnReadModifyWrite", incProgram, {{0x0200, 0x0200, RW, true}}, "HERE",
                  {{0x0200, R, 0x7F, 0x7F}, {0x0200, W, 0x7F, 0x80}}},
        WatchCase{"disabled", incProgram, {{0x0200, 0x0200, RW, false}}, nullptr, {}},
        WatchCase{"outsideTheRange", incProgram, {{0x0201, 0x02FF, RW, true}}, nullptr, {}},
        // PSHS D,X from S = 0x0780 writes X low, X high, B, A downwards.
        WatchCase{"pushFrame", pushProgram, {{0x077C, 0x077F, W, true}}, "HERE",
                  {{0x077F, W, 0x00, 0x78}, {0x077E, W, 0x00, 0x56}, {0x077D, W, 0x00, 0x34}, {0x077C, W, 0x00, 0x12}}},
        WatchCase{"partOfTheFrame", pushProgram, {{0x077E, 0x077E, W, true}}, "HERE", {{0x077E, W, 0x00, 0x56}}},
        // Two watchpoints met by one word store.
        WatchCase{"twoWatchpointsOneInstruction", wordProgram,
                  {{0x0301, 0x0301, W, true}, {0x0300, 0x0300, W, true}}, "HERE",
                  {{0x0300, W, 0x00, 0xAB}, {0x0301, W, 0x00, 0xCD}}}),
    [](const ::testing::TestParamInfo<WatchCase> &info) { return std::string(info.param.name); });

TEST_F(SessionFixture, WatchpointHitsAreCountedPerInstruction)
{
    load(pushProgram);
    session->watchpoints.add(0x0700, 0x07FF, WatchKind::Write);
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.hits.size(), 4u);
    EXPECT_EQ(session->watchpoints.list()[0].hits, 1u);
}

TEST_F(SessionFixture, WatchingReplacesTheRoutesOnlyWhileAWatchpointIsEnabled)
{
    CComponent *chips[256];
    for (int i = 0; i < 256; ++i)
        chips[i] = board.bus.route(uint8_t(i));

    auto routesAreChips = [&] {
        for (int i = 0; i < 256; ++i)
            if (board.bus.route(uint8_t(i)) != chips[i])
                return false;
        return true;
    };
    EXPECT_TRUE(routesAreChips());
    const int w = session->watchpoints.add(0x0010, 0x0010, WatchKind::Write);
    EXPECT_FALSE(routesAreChips());
    session->watchpoints.setEnabled(w, false);
    EXPECT_TRUE(routesAreChips());
    session->watchpoints.setEnabled(w, true);
    session->watchpoints.remove(w);
    EXPECT_TRUE(routesAreChips());
}

TEST_F(SessionFixture, WatchingSurvivesARebuildOfTheBusAndIgnoresTheDebuggersOwnReads)
{
    load(incProgram);
    session->watchpoints.add(0x0200, 0x0200, WatchKind::Access);
    board.bus.build(); // as a new ROM image would
    // Looks from outside an instruction are not the program's.
    board.bus.readByte(0x0200);
    board.bus.writeByte(0x0200, 0x7F);
    EXPECT_FALSE(session->watchpoints.hasHits());
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.instructionAddress, symbol("HERE"));
}

TEST_F(SessionFixture, WatchingThePiaDoesNotConsumeAKey)
{
    board.pia->cra = 0x04; // port A data selected, keypad row 0 selected by ORB 0
    board.pia->keyRow[0] = 0x20;
    load(R"(
        ORG $0100
HERE    CLR $A004
        SWI
)");
    session->watchpoints.add(0xA004, 0xA004, WatchKind::Write);
    ASSERT_TRUE(run());
    ASSERT_EQ(session->lastStop.hits.size(), 1u);
    EXPECT_EQ(session->lastStop.hits[0].oldValue, 0xDF) << "the key as a port read would show it";
    EXPECT_EQ(board.pia->keyRow[0], 0x20) << "still waiting for the program";
}

TEST_F(SessionFixture, StopTextNamesTheInstructionAndTheValues)
{
    load(incProgram);
    session->watchpoints.add(0x0200, 0x0200, WatchKind::Write);
    ASSERT_TRUE(run());
    // INC $0200 sits after the two bytes of LDA #1.
    EXPECT_EQ(session->stopText(), "Watchpoint: instruction at 0102, wrote 0200: 7F -> 80");
}

// ---- Interrupt entries ----------------------------------------------------

// Every entry stacks the whole state (E set) below S = 0x0780: PC low first
// at 0x077F, down to CC at 0x0774. A watchpoint on that frame must see the
// twelve pushes, whoever makes them: the instruction (SWI, SWI2, SWI3), the
// run loop's interrupt poll after an instruction (IRQ) or the NMI line.
struct EntryCase
{
    const char *name;
    const char *source;       // at 0x0100, S = 0x0780
    enum { Run, Irq, Nmi } how;
    WatchSource expectedSource;
    const char *instruction;  // label of the instruction the stop names
    const char *returnTo;     // label of the stacked PC
};

void PrintTo(const EntryCase &c, std::ostream *out) { *out << c.name; }

class InterruptEntries : public SessionFixture, public ::testing::WithParamInterface<EntryCase>
{
};

const char swiProgram[] = R"(
        ORG $0100
        LDD #$1234
HERE    SWI
BACK    NOP
)";

const char swi2Program[] = R"(
        ORG $0100
        LDD #$1234
HERE    SWI2
BACK    NOP
)";

const char swi3Program[] = R"(
        ORG $0100
        LDD #$1234
HERE    SWI3
BACK    NOP
)";

const char nopProgram[] = R"(
        ORG $0100
HERE    NOP
BACK    NOP
        JMP $F000
)";

TEST_P(InterruptEntries, WatchpointSeesTheWholeFramePushed)
{
    const EntryCase &c = GetParam();
    load(c.source);
    board.cpu.registers()->CC = 0x00; // IRQs unmasked
    session->watchpoints.add(0x0774, 0x077F, WatchKind::Write);
    if (c.how == EntryCase::Nmi) {
        ASSERT_TRUE(session->nmi());
    } else {
        if (c.how == EntryCase::Irq) {
            board.pia->cra = 0x04;
            board.pia->irqA = 1;
            board.signalsChanged(); // the request set behind the chip's back
        }
        ASSERT_TRUE(run());
    }
    const CStopReport &stop = session->lastStop;
    EXPECT_EQ(stop.reason, StopReason::Watchpoint);
    EXPECT_EQ(stop.instructionAddress, symbol(c.instruction));
    EXPECT_EQ(stop.pc, board.cpu.pc());
    ASSERT_EQ(stop.hits.size(), 12u);
    const uint16_t back = symbol(c.returnTo);
    EXPECT_EQ(stop.hits.front().address, 0x077F);
    EXPECT_EQ(stop.hits.front().newValue, back & 0xFF) << "the return address, low byte first";
    EXPECT_EQ(stop.hits[1].newValue, back >> 8);
    EXPECT_EQ(stop.hits.back().address, 0x0774);
    EXPECT_EQ(stop.hits.back().newValue & 0x80, 0x80) << "CC stacked with E set";
    for (const CWatchHit &hit : stop.hits)
        EXPECT_EQ(hit.source, c.expectedSource);
}

INSTANTIATE_TEST_SUITE_P(
    Session, InterruptEntries,
    ::testing::Values(EntryCase{"swi", swiProgram, EntryCase::Run, WatchSource::Instruction, "HERE", "BACK"},
                      EntryCase{"swi2", swi2Program, EntryCase::Run, WatchSource::Instruction, "HERE", "BACK"},
                      EntryCase{"swi3", swi3Program, EntryCase::Run, WatchSource::Instruction, "HERE", "BACK"},
                      // Taken after the first instruction: the stacked PC is
                      // the second one's.
                      EntryCase{"irq", nopProgram, EntryCase::Irq, WatchSource::IrqEntry, "HERE", "BACK"},
                      // Taken before the instruction at the PC, which it
                      // stacks.
                      EntryCase{"nmi", nopProgram, EntryCase::Nmi, WatchSource::NmiEntry, "HERE", "HERE"}),
    [](const ::testing::TestParamInfo<EntryCase> &info) { return std::string(info.param.name); });

TEST_F(SessionFixture, MaskedIrqPushesNothingAndDoesNotStop)
{
    load(nopProgram);
    board.cpu.registers()->CC = 0x10; // I set
    board.pia->cra = 0x04;
    board.pia->irqA = 1;
    board.signalsChanged(); // the request set behind the chip's back
    session->watchpoints.add(0x0774, 0x077F, WatchKind::Write);
    EXPECT_FALSE(run());
}

TEST_F(SessionFixture, StopTextTellsAnInterruptEntryFromTheInstruction)
{
    load(nopProgram);
    board.cpu.registers()->CC = 0x00;
    session->watchpoints.add(0x077F, 0x077F, WatchKind::Write);
    board.pia->cra = 0x04;
    board.pia->irqA = 1;
    board.signalsChanged(); // the request set behind the chip's back
    ASSERT_TRUE(run());
    EXPECT_EQ(session->stopText(), "Watchpoint: instruction at 0100, wrote 077F: 00 -> 01 (IRQ entry)");

    load(nopProgram);
    ASSERT_TRUE(session->nmi());
    EXPECT_EQ(session->stopText(),
              "Watchpoint: NMI entry before the instruction at 0100, wrote 077F: 01 -> 00");
}

// The handler's first instruction is the next to execute once the IRQ is
// taken: a breakpoint there stops before it.
TEST_F(SessionFixture, BreakpointOnTheIrqHandlerStopsWhenTheIrqIsTaken)
{
    load(nopProgram);
    board.cpu.registers()->CC = 0x00;
    session->breakpoints.add(irqHandler);
    board.pia->cra = 0x04;
    board.pia->irqA = 1;
    board.signalsChanged(); // the request set behind the chip's back
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.reason, StopReason::Breakpoint);
    EXPECT_EQ(board.cpu.pc(), irqHandler);
    EXPECT_EQ(session->stopText(), "Breakpoint at 0600");
    EXPECT_EQ(session->breakpoints.list().front().hits, 1u);
}

// The NMI button while the debugger runs: a watched entry stops the run as a
// watched instruction does.
TEST_F(SessionFixture, NmiSeenByAWatchpointStopsTheControl)
{
    load(nopProgram);
    CDebugControl control;
    control.session = session.get();
    control.setMode(CDebugControl::Mode::Run);
    session->watchpoints.add(0x0774, 0x077F, WatchKind::Write);
    control.nmi(board);
    EXPECT_TRUE(control.stopped);
    EXPECT_EQ(control.mode(), CDebugControl::Mode::Stop);
    EXPECT_EQ(board.cpu.pc(), 0xFFFF) << "the entry was made: the test ROM's NMI vector";

    // Without a watchpoint on the frame the run goes on.
    load(nopProgram);
    session->watchpoints.clear();
    control.setMode(CDebugControl::Mode::Run);
    control.stopped = false;
    control.nmi(board);
    EXPECT_FALSE(control.stopped);
}

}
