// Key scripts: front-panel presses written as text (the feeder that gives
// them to the board is the control's: keyfeeder.h).
//
// The script is UTF-8 text, a list of tokens separated by blanks or line ends:
//   - hexadecimal digits; a run such as 0100 is typed digit by digit
//     (0, 1, 0, 0);
//   - the key names Mem Reg Go Cnt X Bpt Ofs P L inc dec blank and the
//     buttons NMI Rst, in any case. A name wins over a run of hex digits,
//     so "dec" is the dec key; write "d e c" to type the three digits;
//   - wait:N, N milliseconds (decimal) of emulated time;
//   - # starts a comment that runs to the end of the line.
// With listing lines accepted, a line that starts with an address and a
// colon, "0100: 86 2A C6 05", enters those bytes with the monitor's memory
// function: Mem, the address as four digits (the fourth digit opens the data
// mode), then each byte as two digits followed by inc. A listing line that
// carries on where the previous one stopped goes on from there without
// typing Mem and the address again. A listing as tarrasm writes it (line
// number, address, up to five bytes, the source line) is read the same way
// when the whole text has its layout: the address and the bytes are typed,
// the source text, the title and the lines without bytes are not.
//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One press, button or wait: 16 bytes, so a script's memory stays a small
// multiple of its text (a file of digits gives one item per byte).
struct KeyScriptItem
{
    enum class Kind : uint8_t { Key, Nmi, Reset, Wait };

    Kind kind = Kind::Key;
    uint8_t row = 0;          // Key: the PIA keypad row ...
    uint8_t bit = 0;          // ... and the bit the key pulls in it
    int line = 0;             // where it was written (1 = first line)
    int64_t waitCycles = 0;   // Wait: emulated time

    // The key's label, "blank", "NMI", "Rst" or "wait:N".
    std::string name() const;
};

struct KeyScriptError
{
    enum class Fault : uint8_t { None, NotAByte, WaitNumber, WaitTooLong, NotAKey };

    int line = 0;             // 1 = first line; 0 when there is no error
    std::string token;        // the token refused (UTF-8)
    Fault fault = Fault::None;

    // "line 3: \"Foo\": not a key name, hexadecimal digits or wait:N"
    std::string message() const;
    // "ligne 3 : « Foo » : ni un nom de touche, ni des chiffres
    // hexadécimaux, ni wait:N", for the window.
    std::string messageFrench() const;
};

struct KeyScript
{
    std::vector<KeyScriptItem> items;
    KeyScriptError error;     // error.line == 0: the whole script was read
    bool ok() const { return error.line == 0; }
};

namespace keyscript {

constexpr int64_t cyclesPerMillisecond = 1000;
// A wait longer than a day of emulated time is surely a typing slip; it is
// refused rather than left to stall a run.
constexpr int64_t longestWaitMilliseconds = 86400000;

struct Options
{
    bool listingLines = false; // accept "ADDR: bytes" lines (see above)
};

// Reads the whole script; the first error ends the reading and names its
// line and token. `firstLine` numbers the first line (for a script that is
// one part of a longer text).
KeyScript parse(std::string_view text, Options options = {}, int firstLine = 1);

// Whether every line that is not blank or a comment is a listing line: a
// pasted listing can then be read as one.
bool looksLikeListing(std::string_view text);

// Whether the text has the layout of a tarrasm listing (a title line, blank
// lines and page breaks aside): it is then typed as one when listing lines
// are accepted.
bool looksLikeAssemblerListing(std::string_view text);

} // namespace keyscript
