// The refresh after each instruction: the disassembly view, registers, both
// stack columns and the trace, and the Skip S/P bookkeeping.
#include "debugfixture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <map>

namespace {

// One line of the disassembler as laid out in columns: address, opcode
// (prefix and opcode run together, no leading zero), the other bytes, the
// mnemonic from column 29 and the operand from column 36.
QString line(uint16_t at, std::initializer_list<int> bytes, const char *mnemonic, const char *operand)
{
    QString text = QStringLiteral(" %1 ").arg(at, 4, 16, QLatin1Char('0')).toUpper();
    auto b = bytes.begin();
    if (*b == 0x10 || *b == 0x11)
        text += QString::number(*b++, 16).toUpper();
    text += QString::number(*b++, 16).toUpper() + QLatin1Char(' ');
    for (; b != bytes.end(); ++b)
        text += QStringLiteral("%1 ").arg(*b, 2, 16, QLatin1Char('0')).toUpper();
    return text.leftJustified(29) + QString::fromLatin1(mnemonic).leftJustified(5) + QStringLiteral("  ")
           + QString::fromLatin1(operand);
}

const QString rule = QStringLiteral("-----------------------------------------------------------\n   ");

struct Instruction
{
    uint16_t at;
    std::initializer_list<int> bytes;
    const char *mnemonic;
    const char *operand;
};

// A small program in RAM with every kind of control transfer.
const Instruction program[] = {
    {0x0010, {0x12}, "NOP", ""},
    {0x0100, {0x86, 0x01}, "LDA", "#$01 "},
    {0x0102, {0xBD, 0x01, 0x10}, "JSR", ">$0110 "},
    {0x0105, {0x20, 0xFE}, "BRA", "0105 "},
    {0x0107, {0x8D, 0x07}, "BSR", "0110 "},
    {0x0109, {0x7E, 0x01, 0x00}, "JMP", ">$0100 "},
    {0x010C, {0x0E, 0x10}, "JMP", "<$0010 "},
    {0x010E, {0x12}, "NOP", ""},
    {0x010F, {0x12}, "NOP", ""},
    {0x0110, {0x39}, "RTS", ""},
    {0x0111, {0x12}, "NOP", ""},
    {0x0112, {0x16, 0x00, 0x03}, "LBRA", "0118 "},
    {0x0115, {0x17, 0xFF, 0xE8}, "LBSR", "0100 "},
    {0x0118, {0x10, 0x27, 0x00, 0x02}, "LBEQ", "011E "},
    {0x011C, {0x12}, "NOP", ""},
    {0x011D, {0x12}, "NOP", ""},
    {0x011E, {0x12}, "NOP", ""},
    {0x0120, {0x7E, 0x00, 0x00}, "JMP", ">$0000 "},
    {0x0123, {0x12}, "NOP", ""},
};

class Views : public DebugFixture
{
protected:
    void SetUp() override
    {
        DebugFixture::SetUp();
        for (const Instruction &i : program) {
            poke(i.at, i.bytes);
            lines[i.at] = line(i.at, i.bytes, i.mnemonic, i.operand);
        }
        registers.S = 0x07F0;
        registers.U = 0x0400;
    }

    void refreshAt(uint16_t pc)
    {
        registers.PC = pc;
        debug.afterStep(pc, &registers);
        debug.refreshViews();
    }

    std::map<uint16_t, QString> lines;
    CMC6809Registers registers{};
};

struct TransferRow
{
    uint16_t pc;
    uint16_t next;
    int target; // -1: no dashed rule
};

}

TEST_F(Views, FirstRefreshShowsAnEmptyLineAboveTheArrow)
{
    check("checkBoxDesass");
    refreshAt(0x0100);
    EXPECT_EQ(screen(), QStringLiteral("   \n\n-->") + lines[0x0100] + QStringLiteral("\n   ") + lines[0x0102]);
}

TEST_F(Views, DashedRuleOnlyForTransfersWhoseDestinationIsKnown)
{
    const TransferRow rows[] = {
        {0x0102, 0x0105, 0x0110}, // JSR extended
        {0x0105, 0x0107, 0x0105}, // BRA to itself
        {0x0107, 0x0109, 0x0110}, // BSR
        {0x0109, 0x010C, 0x0100}, // JMP extended
        {0x010C, 0x010E, 0x0010}, // JMP direct
        {0x0110, 0x0111, -1},     // RTS: the destination is on the stack
        {0x0112, 0x0115, 0x0118}, // LBRA
        {0x0115, 0x0118, 0x0100}, // LBSR
        {0x0118, 0x011C, -1},     // long conditional branch
        {0x0120, 0x0123, -1},     // JMP to 0x0000: no destination shown
    };
    check("checkBoxDesass");
    for (const TransferRow &row : rows) {
        SCOPED_TRACE(row.pc);
        debug.lastLine = QStringLiteral("\n");
        refreshAt(row.pc);
        QString expected = QStringLiteral("   \n\n-->") + lines[row.pc] + QStringLiteral("\n   ") + lines[row.next];
        if (row.target >= 0)
            expected += rule + lines[uint16_t(row.target)];
        EXPECT_EQ(screen(), expected);
    }
}

// The last instruction, the one about to execute, the next one, the dashed
// rule and the destination: the box shows all of it, whatever the fonts, with
// no scroll bar in the way.
TEST_F(Views, DisassemblyBoxShowsEveryLineOfATransfer)
{
    debug.show();
    check("checkBoxDesass");
    refreshAt(0x0100);
    refreshAt(0x0102); // JSR: a destination line under the rule
    ASSERT_TRUE(screen().contains(rule)); // written after the next line, it wraps onto one of its own
    auto *view = debug.findChild<QTextEdit *>(QStringLiteral("debugScreen"));
    ASSERT_NE(view, nullptr);
    const QSizeF text = view->document()->size();
    EXPECT_GE(text.height(), 5 * QFontMetricsF(view->font()).lineSpacing());
    EXPECT_LE(text.height(), view->viewport()->height());
    EXPECT_LE(view->document()->idealWidth(), view->viewport()->width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    debug.close();
}

TEST_F(Views, LastLineFollowsTheProgramAndPcZeroContinues)
{
    check("checkBoxDesass");
    refreshAt(0x0100);
    refreshAt(0x0102);
    EXPECT_EQ(screen(), QStringLiteral("   ") + lines[0x0100] + QStringLiteral("\n-->") + lines[0x0102]
                            + QStringLiteral("\n   ") + lines[0x0105] + rule + lines[0x0110]);

    // The last line formatted was the JSR's destination, RTS at 0x0110: a pc
    // of 0 goes on with the instruction after it, not with address 0x0000.
    refreshAt(0x0000);
    EXPECT_EQ(screen(), QStringLiteral("   ") + lines[0x0102] + QStringLiteral("\n-->") + lines[0x0111]
                            + QStringLiteral("\n   ") + lines[0x0112]);
}

TEST_F(Views, LastLineKeepsItsValueWhileTheBoxIsOff)
{
    check("checkBoxDesass");
    refreshAt(0x0100);
    const QString shown = screen();
    check("checkBoxDesass", false);
    refreshAt(0x0102);
    refreshAt(0x0110);
    EXPECT_EQ(screen(), shown);
    check("checkBoxDesass");
    refreshAt(0x0111);
    EXPECT_TRUE(screen().startsWith(QStringLiteral("   ") + lines[0x0100] + QStringLiteral("\n-->") + lines[0x0111]));
}

TEST_F(Views, RegistersAsTwoAndFourDigitsThenClearedOnce)
{
    registers.A = 0x4A;
    registers.B = 0xFF;
    registers.CC = 0x84;
    registers.DP = 0x07;
    registers.X = 0x1234;
    registers.Y = 0x00AB;
    registers.U = 0xFFFF;
    registers.S = 0x07F0;
    check("checkBoxReg");
    refreshAt(0xE012);
    const struct
    {
        const char *field;
        const char *text;
    } rows[] = {{"lineEditRegA", "4A"},   {"lineEditRegB", "FF"},   {"lineEditRegCC", "84"},
                {"lineEditRegDP", "07"},  {"lineEditRegX", "1234"}, {"lineEditRegY", "00AB"},
                {"lineEditRegU", "FFFF"}, {"lineEditRegS", "07F0"}, {"lineEditRegPC", "E012"}};
    for (const auto &row : rows)
        EXPECT_EQ(text(row.field), QString::fromLatin1(row.text)) << row.field;

    check("checkBoxReg", false);
    refreshAt(0xE013);
    for (const auto &row : rows)
        EXPECT_EQ(text(row.field), QString()) << row.field;

    // Once A is empty the fields are left alone: what the user types stays.
    widget<QLineEdit>("lineEditRegX")->setText(QStringLiteral("typed"));
    refreshAt(0xE014);
    EXPECT_EQ(text("lineEditRegX"), QStringLiteral("typed"));
}

TEST_F(Views, StackColumnsWrapPastFFFF)
{
    poke(0x0000, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
    poke(0x0400, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9});
    registers.S = 0xFFFC;
    registers.U = 0x0400;
    check("checkBoxStackS");
    check("checkBoxStackU");
    refreshAt(0x0100);

    // 0xFFFC-0xFFFF are the ROM's last four bytes (offsets 0x7FC-0x7FF).
    QStringList expectedS;
    for (int offset : {0x7FC, 0x7FD, 0x7FE, 0x7FF})
        expectedS << QStringLiteral("%1").arg(uint8_t(offset * 7 + 3), 2, 16, QLatin1Char('0')).toUpper();
    expectedS << "10" << "11" << "12" << "13" << "14" << "15";
    const QStringList expectedU{"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    const QStringList suffixes{"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(text(qPrintable("lineEditStackS" + suffixes[i])), expectedS[i]) << i;
        EXPECT_EQ(text(qPrintable("lineEditStackU" + suffixes[i])), expectedU[i]) << i;
    }

    check("checkBoxStackS", false);
    refreshAt(0x0101);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(text(qPrintable("lineEditStackS" + suffixes[i])), QString()) << i;
        EXPECT_EQ(text(qPrintable("lineEditStackU" + suffixes[i])), expectedU[i]) << i;
    }
}

TEST_F(Views, TraceGrowsOnlyWhileCheckedAndShowsOnRequest)
{
    registers.A = 0x01;
    registers.B = 0xFF;
    registers.CC = 0x84;
    registers.X = 0x1234;
    refreshAt(0xE010); // not traced
    check("checkBoxTrace");
    refreshAt(0xE012);
    check("checkBoxTrace", false);
    refreshAt(0xE014); // not traced, and the trace survives unchecking

    auto *view = widget<QTextBrowser>("debugText");
    EXPECT_EQ(view->toPlainText(), QString()); // shown only on request
    debug.findChild<QAbstractButton *>("displayTracePB")->click();
    EXPECT_EQ(view->toPlainText(),
              QStringLiteral("PC=E012, A=01, B=FF, CC=84, DP=00, X=1234, Y=0000, U=0400, S=07F0 <\n"));

    debug.findChild<QAbstractButton *>("clearTracePB")->click();
    EXPECT_EQ(view->toPlainText(), QString());
    EXPECT_TRUE(debug.traceText.isEmpty());
}

TEST_F(Views, WidgetsCatchUpByThemselvesAfterTheTick)
{
    check("checkBoxReg");
    registers.A = 0x5A;
    registers.PC = 0x0100;
    debug.afterStep(0x0100, &registers);
    EXPECT_EQ(text("lineEditRegA"), QString()); // nothing written inside the tick
    QCoreApplication::sendPostedEvents(&debug);
    EXPECT_EQ(text("lineEditRegA"), QString()); // nor at once after it
    letTheViewsRefresh();
    EXPECT_EQ(text("lineEditRegA"), QStringLiteral("5A"));
    // Later instructions are shown by a later refresh.
    registers.A = 0x5B;
    debug.afterStep(0x0100, &registers);
    letTheViewsRefresh();
    EXPECT_EQ(text("lineEditRegA"), QStringLiteral("5B"));
}

// Refreshing the widgets once after a run of instructions shows exactly what
// refreshing after every instruction shows, even when memory changes after
// the last instruction (as an interrupt entry pushing onto the stack would).
TEST(BatchedRefresh, SameWidgetTextsAsRefreshingEveryInstruction)
{
    struct Machine : DebugFixture
    {
        void TestBody() override {}
    };
    Machine perInstruction;
    Machine batched;
    for (Machine *m : {&perInstruction, &batched}) {
        m->SetUp();
        for (const Instruction &i : program)
            m->poke(i.at, i.bytes);
        for (const char *box : {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"})
            m->check(box);
        m->widget<QRadioButton>("ButtonSkipSP")->setChecked(true);
    }

    const uint16_t path[] = {0x0100, 0x0102, 0x0110, 0x0105, 0x0107, 0x0110, 0x0109, 0x0000,
                             0x0112, 0x0118, 0x011C, 0x0115, 0x0102, 0x0110};
    CMC6809Registers registers{};
    int step = 0;
    for (uint16_t pc : path) {
        registers.PC = pc;
        registers.A = uint8_t(step * 17);
        registers.X = uint16_t(step * 4099);
        registers.S = uint16_t(0x07F0 - step);
        registers.U = uint16_t(0x03FE + step);
        for (Machine *m : {&perInstruction, &batched}) {
            // Each instruction leaves something new on both stacks.
            m->poke(registers.S, {step, step + 1});
            m->poke(registers.U, {0x80 + step});
            m->debug.afterStep(pc, &registers);
        }
        perInstruction.debug.refreshViews();
        // The instruction executed next rewrites the destination shown
        // under the rule, which the following pc of 0 walks on from.
        if (pc == 0x0109)
            for (Machine *m : {&perInstruction, &batched})
                m->poke(0x0100, {0x8E, 0x12, 0x34});
        ++step;
    }
    // After the last instruction the bytes shown below the "-->" line change
    // too (as an interrupt entry's pushes could).
    for (Machine *m : {&perInstruction, &batched}) {
        m->poke(0x0111, {0x7E, 0x12, 0x34});
        m->poke(0x0112, {0x86, 0x99});
    }
    for (Machine *m : {&perInstruction, &batched})
        m->poke(0x07E0, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                         0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    DebugFixture::letTheViewsRefresh();

    for (QLineEdit *edit : perInstruction.debug.findChildren<QLineEdit *>())
        EXPECT_EQ(edit->text(), batched.text(qPrintable(edit->objectName()))) << edit->objectName().toStdString();
    EXPECT_EQ(perInstruction.screen(), batched.screen());
    EXPECT_FALSE(batched.text("lineEditStackS").isEmpty());
    EXPECT_EQ(perInstruction.debug.traceText.text(), batched.debug.traceText.text());
    EXPECT_EQ(perInstruction.debug.control.skipAddress, batched.debug.control.skipAddress);
}
