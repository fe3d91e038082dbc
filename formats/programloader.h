// Programs from host files into the board's RAM: Motorola S-records, Intel
// HEX and raw binary.
//
// A file named as records (.s19 .srec .mot .s28 .s37 .hex .ihx) is always
// read as records, and refused with the reason when it holds none (empty,
// binary, or text of another kind): taking it for a raw binary and asking
// for an address would only hide the mistake. Under any other name the
// content decides: a first line that is a whole S-record ("S1...") or
// Intel HEX record (":...") makes the file a text program, anything else
// is raw binary and needs an address. A UTF-8 byte-order mark before the
// first record is skipped. An S-record file without an end record (S7, S8,
// S9) loads with no start address; a count record (S5, S6), when there is
// one, must agree with the data records before it.
//
// Reading is checked and all-or-nothing. Every record's hex digits, length
// and checksum are verified, count records must agree, S2/S3 and extended
// address records are accepted only while every address fits 16 bits, the
// data must lie in the writable RAM (0000-07FF) and no byte may be given
// twice. Any fault rejects the whole file with a message naming the line
// and the fault; only a file read without fault is written into RAM.
//
// Usage, with a board and no window:
//
//     programloader::Program program;
//     programloader::Error error;
//     if (!programloader::readFile(path, &program, &error)) { report error.text; }
//     else {
//         programloader::writeIntoRam(program, board);
//         if (program.hasStart)
//             programloader::setMonitorStart(board, program.start); // false: another ROM
//     }
#pragma once

#include "boundedfile.h"
#include "fileerror.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBoard;

namespace programloader {

enum class Format { SRecords, IntelHex, Binary };

// The writable RAM as the processor sees it at its base.
constexpr uint16_t ramFirst = 0x0000;
constexpr uint16_t ramLast = 0x07FF;

// A program's file is refused past the size limit of every input file.
constexpr int64_t maxFileSize = int64_t(boundedfile::sizeLimit);

// The built-in monitor's stack, variables, RAM vectors and display buffer:
// a program loaded over them while the monitor runs may stop it.
constexpr uint16_t monitorDataFirst = 0x0780;
constexpr uint16_t monitorDataLast = 0x07FF;

// Contiguous bytes from one address.
struct Block
{
    uint16_t address = 0;
    std::vector<uint8_t> bytes;
    uint16_t last() const { return uint16_t(address + bytes.size() - 1); }
};

struct Program
{
    Format format = Format::Binary;
    std::vector<Block> blocks; // sorted by address, adjacent records joined
    bool hasStart = false;
    uint16_t start = 0;
    std::string header; // the S0 record's bytes, if any
    int byteCount() const;
};

using Error = FileError;

// The addresses a program may fill; the board's RAM unless told otherwise.
struct Writable
{
    uint16_t first = ramFirst;
    uint16_t last = ramLast;
};

// What the content looks like, from its first non-blank line.
Format detectFormat(std::string_view content);

// True for the names of record files: .s19 .srec .mot .s28 .s37 .hex .ihx,
// in any case.
bool namedAsRecords(std::string_view path);

// How the file at `path` with this content is to be read: by its content,
// except that a file named as records is never binary.
Format formatFor(std::string_view path, std::string_view content);

// True when some of the program's bytes fall in monitorDataFirst..Last.
bool overlapsMonitorData(const Program &program);

// Parses S-records or Intel HEX (told by detectFormat). On failure returns
// false with `program` untouched.
bool parseText(std::string_view content, Program *program, Error *error, Writable writable = Writable());

// Raw bytes from `address`; refused when they do not all fit.
bool parseBinary(std::string_view content, uint32_t address, Program *program, Error *error,
                 Writable writable = Writable());

// The file's bytes, read within the size limit of every input file; false
// with the reason (in French) when it cannot be read.
bool readContent(const std::string &path, std::string *content, Error *error);

// Opens and parses a text program file: too large (refused before reading),
// unreadable or not S-records / Intel HEX gives false with the reason.
bool readFile(const std::string &path, Program *program, Error *error);

// Reads a raw binary file into a program at `address`.
bool readBinaryFile(const std::string &path, uint32_t address, Program *program, Error *error);

// Copies every block into the board's RAM chip.
void writeIntoRam(const Program &program, CBoard &board);

// True when the board's ROM holds exactly the built-in monitor.
bool hasBuiltinMonitor(CBoard &board);

// Where the built-in monitor keeps the user's PC (its Go and Cnt start
// there), from the monitor's own symbols.
uint16_t monitorSavedPcAddress();

// Puts `start` in the built-in monitor's saved PC, so that Cnt runs the
// program and Go shows it. False, with nothing written, under another ROM.
bool setMonitorStart(CBoard &board, uint16_t start);

// "0100-01FF (256 octets)" per block, the total and the start address: the
// text the window shows after a load (UTF-8).
std::string describe(const Program &program);

// The RAM range first..last (inclusive) as S-records or Intel HEX, ready to
// be written to a file.
std::string writeSRecords(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start, const std::string &name);
std::string writeIntelHex(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start);

}
