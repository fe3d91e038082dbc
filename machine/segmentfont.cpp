#include "segmentfont.h"

// Declared extern in the header, so this constant has external linkage.
constexpr SegmentGlyph shapeAlphabet[] = {
    {'0', "abcdef"}, {'1', "bc"},     {'2', "abdeg"}, {'3', "abcdg"}, {'4', "bcfg"},
    {'5', "acdfg"},  {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"},
    {'A', "abcefg"}, {'b', "cdefg"},  {'C', "adef"},  {'c', "deg"},   {'d', "bcdeg"},
    {'E', "adefg"},  {'F', "aefg"},   {'G', "acdef"}, {'H', "bcefg"}, {'h', "cefg"},
    {'J', "bcde"},   {'L', "def"},    {'n', "ceg"},   {'o', "cdeg"},  {'P', "abefg"},
    {'q', "abcfg"},  {'r', "eg"},     {'t', "defg"},  {'U', "bcdef"}, {'u', "cde"},
    {'y', "bcdfg"},  {'-', "g"},      {'_', "d"},     {' ', ""},
};
constexpr int shapeCount = int(sizeof shapeAlphabet / sizeof shapeAlphabet[0]);
const int shapeAlphabetSize = shapeCount;

namespace {

// A 128-entry table from lit pattern to character, built once from an
// alphabet written in segment letters.
struct PatternTable
{
    char character[128];
};

template <typename Glyphs>
constexpr PatternTable buildTable(const Glyphs &glyphs, int count, char other)
{
    PatternTable table{};
    for (char &c : table.character)
        c = other;
    for (int i = 0; i < count; ++i)
        table.character[segmentPattern(glyphs[i].segments)] = glyphs[i].character;
    return table;
}

constexpr PatternTable byShape = buildTable(shapeAlphabet, shapeCount, '?');

// The text display's table, kept as the board's original: "H" is lit
// without its middle bar and "X" is the usual H shape, "P" lacks the upper
// right segment that "p" has, and the lower-case shapes of b and d read as
// capitals.
constexpr SegmentGlyph lcdGlyphs[] = {
    {'0', "abcdef"}, {'1', "bc"},    {'2', "abdeg"}, {'3', "abcdg"}, {'4', "bcfg"},  {'5', "acdfg"},
    {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"}, {'A', "abcefg"}, {'B', "cdefg"},
    {'C', "adef"},   {'D', "bcdeg"}, {'E', "adefg"}, {'F', "aefg"},  {'H', "abcef"}, {'P', "aef"},
    {'X', "bcefg"},  {'u', "bcdef"}, {'-', "g"},     {'i', "c"},     {'y', "bcdfg"}, {'r', "eg"},
    {'n', "ceg"},    {'c', "deg"},   {'o', "cdeg"},  {'h', "cefg"},  {'p', "abefg"},
};
constexpr PatternTable byLcdTable =
    buildTable(lcdGlyphs, int(sizeof lcdGlyphs / sizeof lcdGlyphs[0]), '_');

constexpr uint8_t litPattern(uint8_t latch) { return uint8_t(~latch & 0x7F); }

std::string sixDigits(const uint8_t latches[6], char (*character)(uint8_t))
{
    std::string text;
    text.reserve(7);
    for (int i = 0; i < 4; ++i)
        text += character(latches[i]);
    text += ' ';
    text += character(latches[4]);
    text += character(latches[5]);
    return text;
}

} // namespace


char shapeCharacter(uint8_t latch)
{
    return byShape.character[litPattern(latch)];
}

int shapePattern(char character)
{
    for (const SegmentGlyph &glyph : shapeAlphabet)
        if (glyph.character == character)
            return segmentPattern(glyph.segments);
    return -1;
}

std::string shapeText(const uint8_t latches[6])
{
    return sixDigits(latches, shapeCharacter);
}

std::string shapeText(const uint8_t latches[6], uint8_t written)
{
    std::string text = shapeText(latches);
    for (int digit = 0; digit < 6; ++digit)
        if (!(written & (1u << digit)))
            text[size_t(digit < 4 ? digit : digit + 1)] = ' ';
    return text;
}

char lcdCharacter(uint8_t latch)
{
    return byLcdTable.character[litPattern(latch)];
}

std::string lcdText(const uint8_t latches[6])
{
    return sixDigits(latches, lcdCharacter);
}
