// The seven-segment display as text: how each digit latch reads.
//
// Wiring: each digit latch holds active-low segments (bit 0 g, 1 b, 2 c,
// 3 a, 4 d, 5 f, 6 e; bit 7 unused). segmentBits is the one statement of
// that wiring: the segment widget draws from it, and both fonts below are
// written in segment letters and turned into latch bits through it. A
// digit's lit pattern is (NOT latch) AND 0x7F.
//
// Two readings of the same latches:
// - by shape (shapeCharacter, shapeText): what a person looking at the
//   digits reads. Every tool that prints the display (the runner's report
//   and JSON, its display stop condition, the debugger's PIA view) uses it.
//   A dark digit reads as a blank, a shape that is no character as "?".
// - the text display's own table (lcdCharacter, lcdText): the window's
//   character display keeps the board's original table, which names some
//   shapes differently ("X" for the H shape, "p" for P, "_" for anything
//   else, a dark digit included).
//
// Plain C++: the machine, the tools and a web page read the display alike.
#pragma once

#include <cstdint>
#include <string>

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

// One character of the shape alphabet and the segments that draw it.
struct SegmentGlyph
{
    char character;
    const char *segments; // letters a-g; empty for the blank
};

// The shape alphabet, one entry per character: the digits, the letters a
// seven-segment digit draws unmistakably (A b C c d E F G H h J L n o P q r t
// U u y), "-" and "_", and the blank. Shapes that two characters share (S and
// 5, O and 0, I and 1, Z and 2, g and 9) read as the digit.
extern const SegmentGlyph shapeAlphabet[];
extern const int shapeAlphabetSize;

// One digit latch as the character its lit segments draw: ' ' when dark,
// '?' for a shape that is no character of the alphabet.
char shapeCharacter(uint8_t latch);

// The lit pattern of a character of the shape alphabet; -1 for a character
// the display cannot draw.
int shapePattern(char character);

// The six latches as the display's seven characters by shape: four digits,
// a blank, two digits.
std::string shapeText(const uint8_t latches[6]);
// The same with the digits a program never wrote dark, as the board shows
// them: bit i of `written` set once digit i has been latched (the PIA's
// digitWritten). A digit whose latch was never written reads as a blank,
// whatever the latch holds.
std::string shapeText(const uint8_t latches[6], uint8_t written);

// One digit latch by the text display's own table ('_' when not in it).
char lcdCharacter(uint8_t latch);

// The six latches as the text display's seven characters.
std::string lcdText(const uint8_t latches[6]);
