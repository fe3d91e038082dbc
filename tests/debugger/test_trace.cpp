// The trace buffer: line format, and the bound with its rule for dropping the
// oldest line, checked against the rule applied literally to a plain string.
#include "tracebuffer.h"

#include <gtest/gtest.h>

namespace {

DebugRegisters sample(int i)
{
    DebugRegisters r;
    r.PC = uint16_t(0xE000 + i * 3);
    r.A = uint8_t(i);
    r.B = uint8_t(0xFF - i);
    r.CC = uint8_t(i * 7);
    r.DP = uint8_t(i >> 3);
    r.X = uint16_t(i * 257);
    r.Y = uint16_t(0xFFFF - i);
    r.U = uint16_t(0x0400 + i);
    r.S = uint16_t(0x07F0 - i);
    return r;
}

// The trace text grown the plain way: format each piece, append, and cut at
// the first " <" whenever the text is longer than 132,000 characters.
void appendReference(QString &text, const DebugRegisters &r)
{
    text += QStringLiteral("PC=%1,").arg(r.PC, 4, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" A=%1,").arg(r.A, 2, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" B=%1,").arg(r.B, 2, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" CC=%1,").arg(r.CC, 2, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" DP=%1,").arg(r.DP, 2, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" X=%1,").arg(r.X, 4, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" Y=%1,").arg(r.Y, 4, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" U=%1,").arg(r.U, 4, 16, QLatin1Char('0')).toUpper();
    text += QStringLiteral(" S=%1 <\n").arg(r.S, 4, 16, QLatin1Char('0')).toUpper();
    if (text.size() > 132000)
        text = text.mid(text.indexOf(QLatin1String(" <")) + 2);
}

}

TEST(Trace, LineFormat)
{
    DebugRegisters r;
    r.PC = 0xE012;
    r.A = 0x01;
    r.B = 0xFF;
    r.CC = 0x84;
    r.DP = 0x00;
    r.X = 0x1234;
    r.Y = 0;
    r.U = 0x0400;
    r.S = 0x07F0;
    TraceBuffer trace;
    trace.append(r, 1);
    EXPECT_EQ(trace.text(), QStringLiteral("PC=E012, A=01, B=FF, CC=84, DP=00, X=1234, Y=0000, U=0400, S=07F0 <\n"));
    EXPECT_EQ(trace.length(), 68);
}

TEST(Trace, BoundDropsTheOldestLineButKeepsItsNewline)
{
    TraceBuffer trace;
    QString reference;
    const int linesAtBound = 132000 / 68; // 1941 lines, 131,988 characters
    int i = 0;
    for (; i < linesAtBound; ++i) {
        trace.append(sample(i), i + 1);
        appendReference(reference, sample(i));
    }
    ASSERT_EQ(trace.length(), 131988);
    ASSERT_EQ(trace.text(), reference);

    // One more line passes the bound: the oldest line goes, its newline stays.
    trace.append(sample(i), i + 1);
    appendReference(reference, sample(i++));
    EXPECT_EQ(trace.length(), 131989);
    EXPECT_EQ(trace.text(), reference);
    EXPECT_TRUE(trace.text().startsWith(QStringLiteral("\nPC=E003,")));

    // From then on every line replaces the oldest and the length holds.
    for (int stop = i + 5000; i < stop; ++i) {
        trace.append(sample(i), i + 1);
        appendReference(reference, sample(i));
        ASSERT_EQ(trace.length(), reference.size()) << i;
    }
    EXPECT_EQ(trace.length(), 131989);
    EXPECT_EQ(trace.text(), reference);
}

// Lines carry the history position their instruction led to: going back
// shows the lines up to there, and tracing again from there replaces the
// lines that followed, while a jump forward shows them again.
TEST(Trace, LinesFollowTheHistoryPosition)
{
    TraceBuffer trace;
    QString upToTwo, all;
    for (int i = 1; i <= 4; ++i) {
        trace.append(sample(i), i);
        appendReference(all, sample(i));
        if (i <= 2)
            appendReference(upToTwo, sample(i));
    }
    EXPECT_EQ(trace.text(), all);
    EXPECT_EQ(trace.text(2), upToTwo);
    EXPECT_EQ(trace.text(0), QString());
    EXPECT_EQ(trace.text(4), all);

    // Back at 2, one instruction traced again: the lines after it go.
    trace.append(sample(9), 3);
    appendReference(upToTwo, sample(9));
    EXPECT_EQ(trace.text(), upToTwo);
    EXPECT_EQ(trace.length(), 3 * 68);

    // A future dropped at 1 (a new input there): only the first line stays.
    trace.dropAfter(1);
    QString first;
    appendReference(first, sample(1));
    EXPECT_EQ(trace.text(), first);
}

TEST(Trace, ClearEmptiesAndStartsAfresh)
{
    TraceBuffer trace;
    for (int i = 0; i < 3000; ++i)
        trace.append(sample(i), i + 1);
    trace.clear();
    EXPECT_TRUE(trace.isEmpty());
    EXPECT_EQ(trace.text(), QString());
    trace.append(sample(7), 1);
    QString reference;
    appendReference(reference, sample(7));
    EXPECT_EQ(trace.text(), reference);
}
