#include "frontpanel.h"

#include <cstring>

const KeypadKey keypadKeys[28] = {
    {"pushButton_X", "X", 3, 0x40},      {"pushButton_P", "P", 3, 0x20},
    {"pushButton_L", "L", 3, 0x10},      {"pushButton_Of", "Ofs", 3, 0x08},
    {"pushButton_C", "Cnt", 3, 0x04},    {"pushButton_Go", "Go", 3, 0x02},
    {"pushButton_R", "Reg", 3, 0x01},

    {"pushButton_BpT", "Bpt", 2, 0x40},  {"pushButton_B", "B", 2, 0x20},
    {"pushButton_C_2", "C", 2, 0x10},    {"pushButton_D", "D", 2, 0x08},
    {"pushButton_E", "E", 2, 0x04},      {"pushButton_F", "F", 2, 0x02},
    {"pushButton_M", "Mem", 2, 0x01},

    {"pushButton_Blanck", "", 1, 0x40},  {"pushButton_6", "6", 1, 0x20},
    {"pushButton_7", "7", 1, 0x10},      {"pushButton_18", "8", 1, 0x08},
    {"pushButton_19", "9", 1, 0x04},     {"pushButton_A", "A", 1, 0x02},
    {"pushButton_dec", "dec", 1, 0x01},

    {"pushButton_0", "0", 0, 0x40},      {"pushButton_1", "1", 0, 0x20},
    {"pushButton_2", "2", 0, 0x10},      {"pushButton_3", "3", 0, 0x08},
    {"pushButton_4", "4", 0, 0x04},      {"pushButton_5", "5", 0, 0x02},
    {"pushButton_inc", "inc", 0, 0x01},
};

const KeypadKey *findKeypadKey(const char *objectName)
{
    for (const KeypadKey &key : keypadKeys)
        if (std::strcmp(key.objectName, objectName) == 0)
            return &key;
    return nullptr;
}

namespace {
struct Glyph
{
    uint8_t pattern;
    char character;
};

// Lit-segment patterns the display recognises. The table is the board's own
// and is kept as it is: 0x6E reads "H", 0x67 "X", 0x68 "P" and 0x6B "p",
// and both 0x75 and 0x57 read as capitals ("B", "D").
constexpr Glyph font[] = {
    {0x7E, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x1F, '3'}, {0x27, '4'}, {0x3D, '5'}, {0x7D, '6'},
    {0x0E, '7'}, {0x7F, '8'}, {0x3F, '9'}, {0x6F, 'A'}, {0x75, 'B'}, {0x78, 'C'}, {0x57, 'D'},
    {0x79, 'E'}, {0x69, 'F'}, {0x6E, 'H'}, {0x68, 'P'}, {0x67, 'X'}, {0x76, 'u'}, {0x01, '-'},
    {0x04, 'i'}, {0x37, 'y'}, {0x41, 'r'}, {0x45, 'n'}, {0x51, 'c'}, {0x55, 'o'}, {0x65, 'h'},
    {0x6B, 'p'},
};
}

QChar segmentCharacter(uint8_t latch)
{
    const uint8_t lit = uint8_t(~latch & 0x7F);
    for (const Glyph &glyph : font)
        if (glyph.pattern == lit)
            return QLatin1Char(glyph.character);
    return QLatin1Char('_');
}

QString displayText(const uint8_t latches[6])
{
    QString text;
    text.reserve(7);
    for (int i = 0; i < 4; ++i)
        text += segmentCharacter(latches[i]);
    text += QLatin1Char(' ');
    text += segmentCharacter(latches[4]);
    text += segmentCharacter(latches[5]);
    return text;
}
