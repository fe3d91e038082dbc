// An exercise: what a teacher writes once so that every student's program
// can be checked the same way. The file is TOML:
//
//     title = "Addition de deux nombres de 16 bits"
//     start = "START"        # label or address; default: the program's own start
//     end = "swi"            # "swi", "rts", "limit", or a label/address reached
//     max_cycles = 2000000   # reaching it fails a case (except with end = "limit")
//     ram_fill = 0x5A        # the RAM's content before loading (default 0x00)
//
//     [[case]]
//     name = "1234 + 1111"
//     memory = ["0040: 12 34 11 11"]       # written after the program is loaded
//     registers = { X = 0x0040 }           # the registers the program starts with
//     hidden = false                       # a hidden case tells passed/failed only
//     points = 1
//     [case.expect]
//     memory = ["0044: 23 45 00"]
//     registers = { A = 0x2F, X = 0x1234 }
//     display = "1234 5A"
//
// Reading checks everything a case will need, so that a mistake in the file
// is refused once, with its line and key, instead of failing every student:
// unknown keys (a misspelt "expected" would otherwise check nothing),
// values out of range, registers the 6809 does not have, D given with A or B,
// a display text that is not seven characters, two cases of one name.
//
// Addresses are written 0100, $0100 or 0x0100 (hexadecimal), or as a label
// of the checked program, which is looked up only when a program is there.
// A bare word is hexadecimal when it starts with a digit, so a label never
// starts with one and $ABCD is the way to write that address.
//
// Plain C++: the TOML library and the bounded file reader are all it needs.
#pragma once

#include "registers6809.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exercise {

// An exercise file larger than this is refused before it is read.
constexpr std::size_t maxFileSize = 1024 * 1024;

// An address as written: a number, or a label to look up in the program.
struct AddressRef
{
    bool isLabel = false;
    uint16_t address = 0;
    std::string label;
    std::string text() const; // "0100" or the label
};

// "0040: 12 34 11 11": bytes from an address.
struct MemoryLine
{
    AddressRef address;
    std::vector<uint8_t> bytes;
    int line = 0; // in the exercise file
};

struct RegisterValue
{
    registers6809::Register reg = registers6809::Register::A;
    uint16_t value = 0;
};

struct Expectation
{
    std::vector<MemoryLine> memory;
    std::vector<RegisterValue> registers;
    bool hasDisplay = false;
    std::string display;
};

struct Case
{
    std::string name;
    std::vector<MemoryLine> memory;
    std::vector<RegisterValue> registers; // never PC: `start` says where
    bool hidden = false;
    int points = 1;
    Expectation expect;
    int line = 0;
};

enum class EndMode { Swi, Rts, Limit, Address };

struct Exercise
{
    std::string title;
    bool hasStart = false; // false: the program's own start address
    AddressRef start;
    EndMode end = EndMode::Swi;
    AddressRef endAddress; // EndMode::Address only
    int64_t maxCycles = 1000000;
    uint8_t ramFill = 0x00;
    std::vector<Case> cases;

    int totalPoints() const;
};

constexpr int64_t maxCyclesLimit = int64_t(1) << 40;
constexpr int maxPoints = 1000000;

struct ReadError
{
    int line = 0;    // 0 when the fault is not on one line (a missing key)
    std::string key; // "case[2].expect.registers.Q"; empty for a TOML syntax fault
    std::string message;       // in English, for the command-line tools
    std::string messageFrench; // the same in French, for the window

    // "LINE: KEY: message", the parts that are known.
    std::string text() const;
    // "ligne LINE : KEY : message".
    std::string textFrench() const;
};

// Parses an exercise. On a fault returns false with the exercise untouched.
bool parse(std::string_view text, Exercise *exercise, ReadError *error);

// Reads (through the bounded reader, as text) and parses a file; a file
// too large, unreadable or not text is a fault too.
bool readFile(const std::string &path, Exercise *exercise, ReadError *error);

// The address syntax above: 0100, $0100, 0x0100, or a label. False for
// anything else (an empty text, a number over FFFF, a stray character).
bool parseAddress(std::string_view text, AddressRef *address);

// "0040: 12 34 11 11"; false with the reason in `why` otherwise.
bool parseMemoryLine(std::string_view text, MemoryLine *line, std::string *why, std::string *whyFrench = nullptr);

}
