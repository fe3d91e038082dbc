// The front panel's wiring: the keypad matrix (which PIA row byte and bit each
// key pulls) and the seven-segment font the display is read back with.
//
// Keypad: four rows of seven keys; a key is a bit in CMC6821::keyRow, column 0
// being bit 0x40 and column 6 bit 0x01. A click replaces the row byte (two keys
// of one row clicked before the monitor reads it leave only the second).
//
// Display: each digit latch holds active-low segments (bit 0 g, 1 b, 2 c, 3 a,
// 4 d, 5 f, 6 e; bit 7 unused). segmentBits is the one statement of that
// wiring: the segment widget draws from it, and the font the display is read
// back with is written in segment letters and turned into latch bits through
// it. The lit pattern (NOT latch) AND 0x7F is looked up in the font; anything
// else shows "_".
#pragma once

#include <QString>

#include <cstdint>

struct KeypadKey
{
    const char *objectName; // the push button's object name in the main window
    const char *text;       // the button's label
    uint8_t row;            // CMC6821::keyRow index
    uint8_t bit;            // bit pulled in that row
};

// All 28 keys, matrix row 3 first (the top row of the window's grid), each row
// from column 0 (bit 0x40) to column 6 (bit 0x01).
extern const KeypadKey keypadKeys[28];

// Returns the key with that object name, or nullptr.
const KeypadKey *findKeypadKey(const char *objectName);

// The seven segments in the usual lettering: a top, b upper right, c lower
// right, d bottom, e lower left, f upper left, g middle.
enum class Segment { a, b, c, d, e, f, g };
constexpr int segmentCount = 7;

// The latch bit wired to each segment, a to g. A segment is lit while its bit
// is 0.
constexpr uint8_t segmentBits[segmentCount] = {0x08, 0x02, 0x04, 0x10, 0x40, 0x20, 0x01};

constexpr bool segmentLit(uint8_t latch, Segment segment)
{
    return (latch & segmentBits[int(segment)]) == 0;
}

// The lit pattern (latch bits) of a set of segments written as letters,
// "abcdef" for a zero.
constexpr uint8_t segmentPattern(const char *letters)
{
    uint8_t pattern = 0;
    for (; *letters; ++letters)
        pattern = uint8_t(pattern | segmentBits[*letters - 'a']);
    return pattern;
}

// One digit latch as the character the display shows.
QChar segmentCharacter(uint8_t latch);

// The six latches as the display's seven characters: four digits, a blank,
// two digits.
QString displayText(const uint8_t latches[6]);
