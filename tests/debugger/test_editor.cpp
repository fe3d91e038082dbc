// The memory dump and the byte editor.
#include "debugfixture.h"

#include <QAbstractButton>

namespace {

class Editor : public DebugFixture
{
public:
    // Types into a field and presses Return, as the user does.
    void enter(const char *field, const char *typed)
    {
        QLineEdit *edit = widget<QLineEdit>(field);
        edit->setText(QString::fromLatin1(typed));
        emit edit->returnPressed();
    }
    bool valueEnabled() { return widget<QLineEdit>("lineEditMemValue")->isEnabled(); }
};

}

TEST_F(Editor, AddressThenValuesLandInConsecutiveBytes)
{
    poke(0x07FF, {0x55});
    poke(0x0800, {0x66}); // the RAM's mirror: 0x0800 is 0x0000
    enter("lineEditMemAddress", "7ff");
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("07FF"));
    EXPECT_EQ(text("lineEditMemValue"), QStringLiteral("55"));
    EXPECT_TRUE(valueEnabled());

    enter("lineEditMemValue", "3c");
    EXPECT_EQ(board.bus.readByte(0x07FF), 0x3C);
    EXPECT_EQ(debug.editAddress, 0x0800);
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("0800"));
    EXPECT_EQ(text("lineEditMemValue"), QStringLiteral("66"));

    enter("lineEditMemValue", "0");
    EXPECT_EQ(board.bus.readByte(0x0000), 0x00);
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("0801"));
}

// Every byte 00-FF and every address 0000-FFFF is accepted: FF is a common
// byte (STU extended, an erased EPROM) and FFFF a real address.
TEST_F(Editor, ValueFFIsStored)
{
    enter("lineEditMemAddress", "100");
    enter("lineEditMemValue", "ff");
    EXPECT_EQ(board.bus.readByte(0x0100), 0xFF);
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("0101"));
    EXPECT_TRUE(valueEnabled());
}

TEST_F(Editor, AddressesFFFEAndFFFFThenWrapToZero)
{
    const uint8_t romLast = board.bus.readByte(0xFFFF);
    enter("lineEditMemAddress", "fffe");
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("FFFE"));
    enter("lineEditMemValue", "12");
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("FFFF"));
    EXPECT_EQ(text("lineEditMemValue"), QString::number(romLast, 16).toUpper().rightJustified(2, '0'));
    poke(0x0000, {0x9A});
    enter("lineEditMemValue", "34"); // a write to the ROM is ignored by it
    EXPECT_EQ(board.bus.readByte(0xFFFF), romLast);
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("0000"));
    EXPECT_EQ(text("lineEditMemValue"), QStringLiteral("9A"));

    enter("lineEditMemAddress", "ffff");
    EXPECT_EQ(text("lineEditMemAddress"), QStringLiteral("FFFF"));
    EXPECT_EQ(debug.editAddress, 0xFFFF);
    EXPECT_TRUE(valueEnabled());
}

TEST_F(Editor, RefusedAddressesEmptyBothFieldsAndDisableTheValue)
{
    for (const char *typed : {"10000", "fffff", "xyz", "", "-1", "12g", "7 ff"}) {
        SCOPED_TRACE(typed);
        enter("lineEditMemAddress", "200");
        ASSERT_TRUE(valueEnabled());
        enter("lineEditMemAddress", typed);
        EXPECT_EQ(text("lineEditMemAddress"), QString());
        EXPECT_EQ(text("lineEditMemValue"), QString());
        EXPECT_FALSE(valueEnabled());
        EXPECT_EQ(debug.editAddress, 0x0200);
    }
}

TEST_F(Editor, RefusedValuesEmptyTheAddressKeepTheTextAndWriteNothing)
{
    for (const char *typed : {"100", "fff", "-1", "zz", "", "g"}) {
        SCOPED_TRACE(typed);
        poke(0x0300, {0x77});
        enter("lineEditMemAddress", "300");
        enter("lineEditMemValue", typed);
        EXPECT_EQ(text("lineEditMemAddress"), QString());
        EXPECT_EQ(text("lineEditMemValue"), QString::fromLatin1(typed));
        EXPECT_FALSE(valueEnabled());
        EXPECT_EQ(board.bus.readByte(0x0300), 0x77);
        EXPECT_EQ(debug.editAddress, 0x0300);
    }
}

TEST_F(Editor, DumpLayout)
{
    poke(0x0200, {0x41, 0x42, 0x0D, 0x7F, 0x80, 0x81, 0x20, 0x7E});
    const QString dump = debug.dumpText();
    ASSERT_EQ(dump.size(), 315008);

    const QString header = QStringLiteral("         00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n");
    const QStringList lines = dump.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 64 * 65 + 1);
    EXPECT_EQ(lines.last(), QString());
    for (int block = 0; block < 64; ++block) {
        ASSERT_EQ(lines[block * 65] + QLatin1Char('\n'), header) << block;
        for (int row = 0; row < 64; ++row) {
            const int address = block * 0x400 + row * 16;
            ASSERT_TRUE(lines[block * 65 + 1 + row].startsWith(
                QStringLiteral("0x%1 : ").arg(address, 4, 16, QLatin1Char(' '))))
                << address;
        }
    }
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0x   0 : ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0x  10 : ")));
    EXPECT_TRUE(lines[64 * 65 - 1].startsWith(QStringLiteral("0xfff0 : ")));

    // Row 0x0200: lower-case hex, then the bytes 0x20-0x80 as characters.
    const QString row = lines[1 + 32];
    const QString expected = QStringLiteral("0x 200 : 41 42 0d 7f 80 81 20 7e 00 00 00 00 00 00 00 00 --AB.")
                             + QChar(0x7F) + QChar(0x80) + QStringLiteral(". ~........");
    EXPECT_EQ(row, expected);

    // Where nothing answers the bus reads 0xFF.
    EXPECT_EQ(lines[0x4000 / 0x400 * 65 + 1],
              QStringLiteral("0x4000 : ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff --................"));
}

TEST_F(Editor, DisplayMemShowsTheDump)
{
    debug.findChild<QAbstractButton *>("PBDispMem")->click();
    EXPECT_EQ(widget<QTextBrowser>("dumpText")->toPlainText(), debug.dumpText());
}
