// The debugger's core pieces without a window: step out, the listing, the
// memory view, the PIA view and the register table.
#include "sessionfixture.h"

#include "breakpoints.h"
#include "listing.h"
#include "mc6821.h"
#include "memoryview.h"
#include "piaview.h"
#include "registerlist.h"

#include <QStringList>

namespace {

// ---- Step out -------------------------------------------------------------

const char nestedProgram[] = R"(
        ORG $0100
START   JSR SUB1
BACK1   SWI
SUB1    PSHS X
        JSR SUB2
BACK2   PULS X
        RTS
SUB2    NOP
        NOP
SUB2END RTS
        ORG $0600
IRQ     LDA $A004
        RTI
)";

struct StepOutCase
{
    const char *name;
    const char *from;     // step out starts when the processor stands here
    bool interrupt;       // an IRQ arrives right after the step out starts
    const char *expected; // where it stops
};

void PrintTo(const StepOutCase &c, std::ostream *out) { *out << c.name; }

class StepOut : public SessionFixture, public ::testing::WithParamInterface<StepOutCase>
{
};

TEST_P(StepOut, StopsWhereTheCurrentRoutineReturns)
{
    const StepOutCase &c = GetParam();
    load(nestedProgram);
    for (int i = 0; i < 100 && board.cpu.pc() != symbol(c.from); ++i)
        iterate(false);
    ASSERT_EQ(board.cpu.pc(), symbol(c.from));
    session->stepOut();
    if (c.interrupt) {
        board.pia->cra = 0x04; // the handler's data read clears the request
        board.pia->irqA = 1;
        board.signalsChanged(); // the request set behind the chip's back
    }
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.reason, StopReason::StepOut);
    EXPECT_EQ(board.cpu.pc(), symbol(c.expected));
    EXPECT_FALSE(session->isRunning());
    if (c.interrupt) {
        EXPECT_EQ(board.pia->irqA, 0) << "the handler ran";
    }
}

INSTANTIATE_TEST_SUITE_P(Session, StepOut,
                         ::testing::Values(StepOutCase{"overANestedCall", "SUB1", false, "BACK1"},
                                           StepOutCase{"afterAPush", "BACK2", false, "BACK1"},
                                           StepOutCase{"innermost", "SUB2", false, "BACK2"},
                                           StepOutCase{"atTheReturn", "SUB2END", false, "BACK2"},
                                           StepOutCase{"interruptInTheOuter", "SUB1", true, "BACK1"},
                                           StepOutCase{"interruptInTheInner", "SUB2", true, "BACK2"}),
                         [](const ::testing::TestParamInfo<StepOutCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(SessionFixture, StepOutOfAnInterruptHandlerReturnsToTheInterruptedCode)
{
    load(nestedProgram);
    while (board.cpu.pc() != symbol("SUB2"))
        iterate(false);
    board.pia->cra = 0x04;
    board.pia->irqA = 1;
    board.signalsChanged(); // the request set behind the chip's back
    iterate(false); // the NOP, then the interrupt is taken
    ASSERT_EQ(board.cpu.pc(), symbol("IRQ"));
    session->stepOut();
    ASSERT_TRUE(run());
    EXPECT_EQ(board.cpu.pc(), uint16_t(symbol("SUB2") + 1));
}

TEST_F(SessionFixture, RunToStopsAtTheAddressAtAnyDepth)
{
    load(nestedProgram);
    session->runTo(symbol("SUB2"));
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.reason, StopReason::RunTo);
    EXPECT_EQ(board.cpu.pc(), symbol("SUB2"));
    EXPECT_FALSE(session->isRunning()) << "a run to is used once";
    EXPECT_FALSE(run()) << "the program then runs to its end";
}

TEST_F(SessionFixture, CyclesSinceTheStopAndSinceTheReset)
{
    load(nestedProgram);
    board.totalCycles = 1000;
    board.reset(); // the count since the reset starts here
    board.cpu.registers()->S = 0x0780;
    session->resumeFromStop();
    iterate(false); // JSR extended: 8 cycles
    EXPECT_EQ(session->cyclesSinceStop(), 8);
    session->resumeFromStop();
    iterate(false); // PSHS: 5
    EXPECT_EQ(session->cyclesSinceStop(), 5);
    EXPECT_EQ(session->cyclesSinceReset(), 13);
}

// ---- Listing ----------------------------------------------------------------

const char listedProgram[] = R"(
        ORG $0100
START   LDX #$0200
LOOP    LDA ,X+
        BEQ DONE
        JSR PRINT
        BRA LOOP
DONE    SWI
PRINT   STA $A004
        RTS
)";

class Listing : public SessionFixture
{
public:
    void SetUp() override
    {
        SessionFixture::SetUp();
        load(listedProgram);
    }
    AddressName names()
    {
        return [this](uint16_t address) {
            for (const auto &s : assembled.symbols)
                if (uint16_t(s.second) == address)
                    return s.first;
            return std::string();
        };
    }
    QStringList texts(const CListing &listing)
    {
        QStringList rows;
        for (const ListingRow &row : listing.rows())
            rows << QString::fromStdString(row.text);
        return rows;
    }
};

TEST_F(Listing, WithSymbolsAsLabelLinesAndInOperands)
{
    CListing listing;
    listing.setSymbols(names());
    listing.build(board.bus, 0x0100, 8, 0x0105, nullptr);
    const QStringList expected = {
        "START:",
        "0100  8E 02 00       LDX   #$0200",
        "LOOP:",
        "0103  A6 80          LDA   ,X+",
        "0105  27 05          BEQ   DONE",
        "0107  BD 01 0D       JSR   PRINT",
        "010A  20 F7          BRA   LOOP",
        "DONE:",
        "010C  3F             SWI",
        "PRINT:",
        "010D  B7 A0 04       STA   $A004",
        "0110  39             RTS",
    };
    EXPECT_EQ(texts(listing), expected);
}

TEST_F(Listing, WithoutSymbolsTheNumbersStay)
{
    CListing listing;
    listing.build(board.bus, 0x0105, 2, 0x0105, nullptr);
    EXPECT_EQ(texts(listing), QStringList({"0105  27 05          BEQ   $010C", "0107  BD 01 0D       JSR   $010D"}));
}

TEST_F(Listing, MarksTheNextInstructionAndBreakpoints)
{
    CBreakpoints breakpoints;
    breakpoints.add(0x010A);
    breakpoints.add(0x0104); // inside an instruction: no row shows it
    CListing listing;
    listing.setSymbols(names());
    listing.build(board.bus, 0x0100, 5, 0x0107, &breakpoints);
    QStringList marks;
    for (const ListingRow &row : listing.rows())
        marks << QStringLiteral("%1%2%3")
                     .arg(row.kind == ListingRow::Label ? "L" : "I")
                     .arg(row.isNext ? ">" : " ")
                     .arg(row.breakpoint ? "*" : " ");
    EXPECT_EQ(marks, QStringList({"L  ", "I  ", "L  ", "I  ", "I  ", "I> ", "I *"}));
}

TEST_F(Listing, FindsATopSomeInstructionsBeforeAnAddress)
{
    CListing listing;
    EXPECT_EQ(listing.topBefore(board.bus, 0x010D, 3), 0x0107);
    EXPECT_EQ(listing.topBefore(board.bus, 0x010D, 0), 0x010D);
    EXPECT_EQ(listing.nextAddress(board.bus, 0x0107), 0x010A);
}

TEST_F(Listing, ReadingThePiaConsumesNoKey)
{
    board.pia->cra = 0x04;
    board.pia->keyRow[0] = 0x01;
    CListing listing;
    listing.build(board.bus, 0xA004, 4, 0, nullptr);
    EXPECT_EQ(board.pia->keyRow[0], 0x01);
}

// ---- Memory view --------------------------------------------------------------

TEST_F(SessionFixture, MemoryViewRowsAndChangesSinceTheStop)
{
    const uint8_t bytes[] = {0x41, 0x42, 0x0D, 0x7F, 0x80, 0x20, 0x7E};
    for (size_t i = 0; i < sizeof bytes; ++i)
        board.bus.writeByte(uint16_t(0x0200 + i), bytes[i]);
    CMemoryView view;
    view.setRowCount(2);
    view.showAddress(0x0207); // the row holding it
    view.markStop(board.bus);
    board.bus.writeByte(0x0203, 0x7F); // the same value: not a change
    board.bus.writeByte(0x0211, 0x99);
    view.refresh(board.bus, *board.cpu.registers());
    EXPECT_EQ(view.start(), 0x0200);
    EXPECT_EQ(view.rowText(0), "0200  41 42 0D 7F 80 20 7E 00 00 00 00 00 00 00 00 00  AB... ~.........");
    EXPECT_EQ(view.rowText(1), "0210  00 99 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ................");
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 16; ++column)
            EXPECT_EQ(view.changed(row, column), row == 1 && column == 1) << row << "," << column;

    view.markStop(board.bus);
    EXPECT_TRUE(view.changed(1, 1)) << "shown until the next refresh";
    view.refresh(board.bus, *board.cpu.registers());
    EXPECT_FALSE(view.changed(1, 1)) << "a new stop starts afresh";
}

TEST_F(SessionFixture, MemoryViewFollowsARegister)
{
    CMemoryView view;
    view.setRowCount(1);
    view.follow(CMemoryView::Follow::S);
    board.cpu.registers()->S = 0x07F3;
    view.refresh(board.bus, *board.cpu.registers());
    EXPECT_EQ(view.start(), 0x07F0);
    view.showAddress(0xFFFF);
    view.refresh(board.bus, *board.cpu.registers());
    EXPECT_EQ(view.start(), 0xFFF0) << "an address stops the following";
}

TEST_F(SessionFixture, MemoryViewWritesAreRefusedWhereNothingTakesThem)
{
    const struct
    {
        uint16_t address;
        bool taken;
    } cases[] = {{0x0123, true}, {0x1923, true}, {0xE010, false}, {0x4000, false}};
    for (const auto &c : cases)
        EXPECT_EQ(CMemoryView::write(board.bus, c.address, 0x5A), c.taken) << std::hex << c.address;
}

// ---- PIA ----------------------------------------------------------------------

TEST(PiaPeek, SameValueAsAReadWithoutItsSideEffects)
{
    const struct
    {
        uint16_t address;
        uint8_t cra, crb, orb;
    } cases[] = {
        {0xA004, 0x00, 0x00, 0x00}, {0xA004, 0xC4, 0x00, 0x02}, {0xA004, 0x44, 0x00, 0x05},
        {0xA005, 0x00, 0x84, 0x45}, {0xA005, 0x00, 0x00, 0x00}, {0xA006, 0xC4, 0x00, 0x00},
        {0xA007, 0x00, 0xC4, 0x00},
    };
    for (const auto &c : cases) {
        CMC6821 pia(0xA004);
        pia.setMask(0xE007);
        pia.reset();
        pia.cra = c.cra;
        pia.crb = c.crb;
        pia.orb = c.orb;
        pia.ddra = 0x7F;
        pia.ddrb = 0x7F;
        pia.ora = 0x33;
        pia.inputA = 0xF0;
        pia.inputB = 0x80;
        pia.keyRow[2] = 0x20;
        pia.irqA = pia.irqB = 1;
        const uint8_t peeked = pia.peek(c.address);
        EXPECT_EQ(pia.keyRow[2], 0x20);
        EXPECT_EQ(pia.cra, c.cra);
        EXPECT_EQ(pia.crb, c.crb);
        EXPECT_EQ(pia.irqA + pia.irqB, 2);
        EXPECT_EQ(peeked, pia.read(c.address)) << std::hex << c.address << " cra " << int(c.cra);
    }
}

TEST(PiaView, ShowsRegistersKeyRowsAndDigits)
{
    CMC6821 pia(0xA004);
    pia.reset();
    pia.ora = 0x81;
    pia.ddra = 0x7F;
    pia.cra = 0x04;
    pia.orb = 0x45;
    pia.ddrb = 0x7F;
    pia.crb = 0x04;
    pia.keyRow[1] = 0x20;
    // Active-low segments: NOT 0x7E is the lit pattern of a 0, NOT 0x06 a 1.
    pia.digit[0] = uint8_t(~0x7E);
    pia.digit[1] = uint8_t(~0x06);
    const QString text = QString::fromStdString(piaViewText(pia));
    EXPECT_TRUE(text.contains(QStringLiteral("Port A  OR 81  DDR 7F  CR 04  out 01"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Select  5 (digit 2)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("row0 FF row1 DF row2 FF"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("81 '0' F9 '1'"))) << text.toStdString();
    EXPECT_EQ(pia.keyRow[1], 0x20);
}

// ---- Registers ----------------------------------------------------------------

TEST(RegisterList, FlagLettersAndTypedValues)
{
    const struct
    {
        uint8_t cc;
        const char *text;
    } flags[] = {{0x00, "--------"}, {0xFF, "EFHINZVC"}, {0xD4, "EF-I-Z--"}, {0x01, "-------C"}, {0x80, "E-------"}};
    for (const auto &f : flags)
        EXPECT_EQ(ccFlagText(f.cc), f.text) << int(f.cc);

    const struct
    {
        const char *name;
        const char *text;
        bool accepted;
        uint16_t value;
    } edits[] = {
        {"A", "7f", true, 0x7F},  {"A", "100", false, 0}, {"CC", "D4", true, 0xD4}, {"X", "FFFF", true, 0xFFFF},
        {"PC", "e000", true, 0xE000}, {"PC", "10000", false, 0}, {"S", "xyz", false, 0}, {"U", "", false, 0},
        {"DP", "-1", false, 0},
    };
    for (const auto &e : edits) {
        int index = -1;
        for (int i = 0; i < registerCount; ++i)
            if (QLatin1String(registerList[i].name) == QLatin1String(e.name))
                index = i;
        ASSERT_GE(index, 0) << e.name;
        CMC6809Registers r{};
        EXPECT_EQ(setRegisterFromText(r, index, e.text), e.accepted) << e.name << " " << e.text;
        EXPECT_EQ(registerList[index].get(r), e.value) << e.name << " " << e.text;
    }
    // D overlays A and B: the table's accumulators are the real ones.
    CMC6809Registers r{};
    setRegisterFromText(r, 0, "12");
    setRegisterFromText(r, 1, "34");
    EXPECT_EQ(r.D(), 0x1234);
}

}
