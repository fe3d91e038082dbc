#include "frontpanel.h"

#include <cstring>

#define TARRA_KEYPAD_ROW(name, text, row, bit, keyboard) {"pushButton_" #name, text, row, bit, keyboard},
const KeypadKey keypadKeys[28] = {TARRA_KEYPAD_KEYS(TARRA_KEYPAD_ROW)};
#undef TARRA_KEYPAD_ROW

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

// The characters the display recognises, by their lit segments. The table is
// the board's own and is kept as it is: "H" is lit without its middle bar and
// "X" is the usual H shape, "P" lacks the upper right segment that "p" has,
// and the lower-case shapes of b and d read as capitals.
constexpr Glyph font[] = {
    {segmentPattern("abcdef"), '0'}, {segmentPattern("bc"), '1'}, {segmentPattern("abdeg"), '2'},
    {segmentPattern("abcdg"), '3'}, {segmentPattern("bcfg"), '4'}, {segmentPattern("acdfg"), '5'},
    {segmentPattern("acdefg"), '6'}, {segmentPattern("abc"), '7'}, {segmentPattern("abcdefg"), '8'},
    {segmentPattern("abcdfg"), '9'}, {segmentPattern("abcefg"), 'A'}, {segmentPattern("cdefg"), 'B'},
    {segmentPattern("adef"), 'C'}, {segmentPattern("bcdeg"), 'D'}, {segmentPattern("adefg"), 'E'},
    {segmentPattern("aefg"), 'F'}, {segmentPattern("abcef"), 'H'}, {segmentPattern("aef"), 'P'},
    {segmentPattern("bcefg"), 'X'}, {segmentPattern("bcdef"), 'u'}, {segmentPattern("g"), '-'},
    {segmentPattern("c"), 'i'}, {segmentPattern("bcdfg"), 'y'}, {segmentPattern("eg"), 'r'},
    {segmentPattern("ceg"), 'n'}, {segmentPattern("deg"), 'c'}, {segmentPattern("cdeg"), 'o'},
    {segmentPattern("cefg"), 'h'}, {segmentPattern("abefg"), 'p'},
};
}

char segmentCharacter(uint8_t latch)
{
    const uint8_t lit = uint8_t(~latch & 0x7F);
    for (const Glyph &glyph : font)
        if (glyph.pattern == lit)
            return glyph.character;
    return '_';
}

std::string displayText(const uint8_t latches[6])
{
    std::string text;
    text.reserve(7);
    for (int i = 0; i < 4; ++i)
        text += segmentCharacter(latches[i]);
    text += ' ';
    text += segmentCharacter(latches[4]);
    text += segmentCharacter(latches[5]);
    return text;
}
