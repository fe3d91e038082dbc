// Reading a file from outside, within bounds.
//
// Every reader of a file the user names (assembler sources and their
// includes, programs, key scripts, symbol tables, tapes, ROM images, memory
// images, settings) goes through `boundedfile::read`. It never takes more
// than the limit plus one byte, whatever the file claims to be: a device
// such as /dev/zero, a pipe that never ends, a file that grows while it is
// read. A text reader also refuses, at the first offending byte, a file that
// is not text (a NUL byte or a control character no text file holds), so a
// binary file or a device of zeros is refused for what it is, after one
// block, instead of being read as a script that happens to be empty.
//
// Plain C++17: no toolkit, no exceptions. The outcome is a value; each face
// words it in its users' language (`describeEnglish` for the command-line
// tools, `describeFrench` for the window).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boundedfile {

// The one size limit of every input file: 8 MiB. A full 64 KB S-record file
// is under 200 KB, the monitor's source 60 KB, a tape of the whole RAM under
// 1 MB; anything larger is a mistake or an attack, and is refused before it
// costs memory.
constexpr std::size_t sizeLimit = std::size_t(8) << 20;

enum class Status {
    Ok,
    OpenFailed,  // the system refused to open it (`systemError` says why)
    IsFolder,    // a folder reads as nothing and would pass for an empty file
    TooLarge,    // more than `limit` bytes (`size`: the size the system gives, or 0 when unknown)
    ReadFailed,  // a read failed (`systemError`)
    NotText,     // a text reader met a byte no text holds (`offset`, `line`, `byte`)
    TimedOut,    // the deadline passed while waiting for a pipe or a terminal
};

struct Outcome
{
    Status status = Status::Ok;
    int systemError = 0;       // errno of OpenFailed and ReadFailed
    std::size_t limit = 0;     // the limit that applied
    std::uint64_t size = 0;    // TooLarge: the size the system reports (0 when it cannot say)
    std::uint64_t offset = 0;  // NotText: where the byte is (from 0)
    std::uint64_t line = 0;    // NotText: its line (from 1)
    std::uint8_t byte = 0;     // NotText: the byte
    // The size the system reports for a regular file (0 for anything else,
    // and for the kernel's files, which report none), whatever was read.
    std::uint64_t reportedSize = 0;

    bool ok() const { return status == Status::Ok; }
};

struct Options
{
    std::size_t limit = sizeLimit;
    // Refuse NUL bytes and control characters other than tab, line feed,
    // vertical tab, form feed, carriage return, escape and the old end-of-
    // file mark (1A). Bytes 80-FF pass: sources and scripts may hold UTF-8
    // or Latin-1 comments.
    bool text = false;
    // Read the first `limit` bytes and stop there: a longer file is no
    // fault. For readers that take only the start of a file (a ROM image,
    // a memory image into a RAM of fixed size), so that a huge file chosen
    // by mistake costs no more than what is kept.
    bool firstBytesOnly = false;
    // When set, waiting on a pipe or a terminal stops at this time. Regular
    // files are read at disk speed and need no deadline.
    bool hasDeadline = false;
    std::chrono::steady_clock::time_point deadline{};
};

// Reads the whole file into `content` (cleared first). On any failure
// `content` is left empty.
Outcome read(const std::string &path, std::string &content, const Options &options = {});
Outcome read(const std::string &path, std::vector<std::uint8_t> &content, const Options &options = {});

// The same text rule on bytes that did not come from a file (a paste): Ok,
// or NotText with where.
Outcome checkText(std::string_view bytes);

// The bytes after a leading UTF-8 byte-order mark, which some editors write
// at the start of every text file.
std::string_view withoutByteOrderMark(std::string_view bytes);

// "file too large (more than 8 MiB)", "not a text file: NUL byte at line 3"...
// without the file's name, which the caller puts where its message wants it.
std::string describeEnglish(const Outcome &outcome);
// "fichier trop grand (plus de 8 Mio)", "pas un fichier texte : octet nul à
// la ligne 3"...
std::string describeFrench(const Outcome &outcome);

// "8 MiB" / "8 Mio", or a grouped byte count when the limit is not a whole
// number of MiB or KiB.
std::string limitEnglish(std::size_t limit);
std::string limitFrench(std::size_t limit);

} // namespace boundedfile
