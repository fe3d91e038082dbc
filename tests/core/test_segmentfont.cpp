// The display read back as text: by the shapes the segments draw, and by the
// text display's own table.
#include "segmentfont.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr uint8_t latchOf(int pattern) { return uint8_t(~pattern | 0x80); }

struct ShapeRow
{
    int pattern; // lit segments as pattern bits: 0 g, 1 b, 2 c, 3 a, 4 d, 5 f, 6 e
    char character;
};

// The patterns the monitor writes, as its documentation lists them, and the
// shapes a reader names at once.
const ShapeRow monitorShapes[] = {
    {0x7E, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x1F, '3'}, {0x27, '4'}, {0x3D, '5'}, {0x7D, '6'}, {0x0E, '7'},
    {0x7F, '8'}, {0x3F, '9'}, {0x6F, 'A'}, {0x75, 'b'}, {0x78, 'C'}, {0x57, 'd'}, {0x79, 'E'}, {0x69, 'F'},
    {0x67, 'H'}, {0x6B, 'P'}, {0x54, 'u'}, {0x37, 'y'}, {0x41, 'r'}, {0x55, 'o'}, {0x65, 'h'}, {0x01, '-'},
    {0x00, ' '}, {0x70, 'L'}, {0x76, 'U'},
};

class MonitorShape : public testing::TestWithParam<ShapeRow> {};

TEST_P(MonitorShape, ReadsAsItsCharacterWhateverBit7Holds)
{
    const ShapeRow row = GetParam();
    EXPECT_EQ(shapeCharacter(latchOf(row.pattern)), row.character);
    EXPECT_EQ(shapeCharacter(uint8_t(latchOf(row.pattern) & 0x7F)), row.character);
    EXPECT_EQ(shapePattern(row.character), row.pattern);
}

INSTANTIATE_TEST_SUITE_P(SegmentFont, MonitorShape, testing::ValuesIn(monitorShapes));

TEST(SegmentFont, EveryCharacterOfTheAlphabetReadsBackAsItself)
{
    std::set<int> patterns;
    std::set<char> characters;
    for (int i = 0; i < shapeAlphabetSize; ++i) {
        const SegmentGlyph &glyph = shapeAlphabet[i];
        const int pattern = shapePattern(glyph.character);
        ASSERT_GE(pattern, 0) << glyph.character;
        EXPECT_EQ(pattern, segmentPattern(glyph.segments)) << glyph.character;
        EXPECT_EQ(shapeCharacter(latchOf(pattern)), glyph.character) << glyph.segments;
        EXPECT_TRUE(patterns.insert(pattern).second) << "two characters drawn alike: " << glyph.character;
        EXPECT_TRUE(characters.insert(glyph.character).second) << "listed twice: " << glyph.character;
    }
}

TEST(SegmentFont, EachOfThe128PatternsReadsAsTheCharacterThatDrawsItOrAsQuestionMark)
{
    int unknown = 0;
    for (int pattern = 0; pattern < 128; ++pattern) {
        const char c = shapeCharacter(latchOf(pattern));
        if (c == '?') {
            ++unknown;
            continue;
        }
        EXPECT_EQ(shapePattern(c), pattern) << "pattern " << pattern << " read as " << c;
    }
    EXPECT_EQ(unknown, 128 - shapeAlphabetSize);
    EXPECT_EQ(shapePattern('?'), -1) << "? is no shape: it stands for the others";
}

TEST(SegmentFont, ShapesThatAreNoCharacterReadAsQuestionMark)
{
    // The old monitor's P (a e f) and H (a b c e f) are no letters on segments.
    for (int pattern : {0x68, 0x6E, 0x08, 0x7B})
        EXPECT_EQ(shapeCharacter(latchOf(pattern)), '?') << pattern;
    for (char c : {'X', 'M', 'W', 'K', 'p', 'B', 'D', '?'})
        EXPECT_EQ(shapePattern(c), -1) << c;
}

TEST(SegmentFont, SixLatchesReadAsFourDigitsABlankAndTwo)
{
    const uint8_t signOn[6] = {latchOf(0x7D), latchOf(0x7F), latchOf(0x7E), latchOf(0x3F), latchOf(0x54),
                               latchOf(0x6B)};
    EXPECT_EQ(shapeText(signOn), "6809 uP");
    const uint8_t dark[6] = {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(shapeText(dark), std::string(7, ' '));
}

// A latch never written since reset holds 00 (every segment lit) but the
// board shows the digit dark: the text says so, digit by digit.
TEST(SegmentFont, UnwrittenDigitsReadDark)
{
    const uint8_t zeros[6] = {};
    const uint8_t signOn[6] = {latchOf(0x7D), latchOf(0x7F), latchOf(0x7E), latchOf(0x3F), latchOf(0x54),
                               latchOf(0x6B)};
    const struct
    {
        const uint8_t *latches;
        uint8_t written;
        const char *text;
    } rows[] = {
        {zeros, 0x00, "       "},  {zeros, 0x3F, "8888 88"},  {signOn, 0x3F, "6809 uP"},
        {signOn, 0x01, "6      "}, {signOn, 0x30, "     uP"}, {signOn, 0x18, "   9 u "},
    };
    for (const auto &row : rows)
        EXPECT_EQ(shapeText(row.latches, row.written), row.text) << int(row.written);
}

// The text display keeps the board's own table, names and all.
TEST(SegmentFont, TextDisplayKeepsItsOwnTable)
{
    EXPECT_EQ(lcdCharacter(0x81), '0');
    EXPECT_EQ(lcdCharacter(0xF9), '1');
    EXPECT_EQ(lcdCharacter(0x7F), '_');
    EXPECT_EQ(lcdCharacter(0xFF), '_');
    EXPECT_EQ(lcdCharacter(0x10), 'A');
    EXPECT_EQ(lcdCharacter(0x90), 'A');
    EXPECT_EQ(lcdCharacter(latchOf(0x6E)), 'H');
    EXPECT_EQ(lcdCharacter(latchOf(0x67)), 'X');
    EXPECT_EQ(lcdCharacter(latchOf(0x68)), 'P');
    EXPECT_EQ(lcdCharacter(latchOf(0x6B)), 'p');
    EXPECT_EQ(lcdCharacter(latchOf(0x75)), 'B');
    EXPECT_EQ(lcdCharacter(latchOf(0x57)), 'D');
    EXPECT_EQ(lcdCharacter(latchOf(0x04)), 'i');
    const uint8_t latches[6] = {0x81, 0xF9, 0xA4, 0xE0, 0x90, 0x86};
    EXPECT_EQ(lcdText(latches), "0123 AE");
}

} // namespace
