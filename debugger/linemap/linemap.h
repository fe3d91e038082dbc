// CLineMap: which source line wrote each byte of a program.
//
// The assembler hands over, for every line that emitted bytes, the address,
// the byte count, the file and the line. The debugger asks it both ways:
// the line at an address (the PC's line, a line step's end), and the first
// address of a line (a breakpoint set in the source).
//
// The same map travels as text, which tarrasm writes with -g:
//
//     TARRASM LINES 1
//     FILE 0 hello.asm
//     FILE 1 lib/print.asm
//     0100 3 0 12
//
// A header line, then the files (number, then the name to the end of the
// line; numbers from 0 in order), then one line per source line: address
// (4 hexadecimal digits), byte count (decimal, 1 to 65536), file number and
// line number (decimal, from 1). Blank lines and lines starting with ';' are
// comments. A fault rejects the whole text with its line number and leaves
// the map as it was.
//
// Plain C++: the machine's side of the debugger needs no Qt for it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CLineMap
{
public:
    struct Location
    {
        int file = -1;
        int line = 0;
        bool valid() const { return file >= 0; }
        bool operator==(const Location &o) const { return file == o.file && line == o.line; }
        bool operator!=(const Location &o) const { return !(*this == o); }
    };
    struct Entry
    {
        uint16_t address = 0;
        uint32_t size = 0; // 1 to 65536
        int file = 0;
        int line = 0;
    };

    // Text of this size or more is refused before it is parsed.
    static constexpr size_t maxTextSize = 16u * 1024 * 1024;
    static constexpr size_t maxFiles = 10000;

    CLineMap();

    bool isEmpty() const { return entries.empty(); }
    void clear();
    // Replaces the map; entries naming a file that is not in `files`, or a
    // line below 1, are left out.
    void assign(std::vector<std::string> files, const std::vector<Entry> &entries);
    // Replaces the map with the text's; false with a message naming the line
    // (the map unchanged) on a fault.
    bool parse(const std::string &text, std::string *error);
    std::string format() const;

    // The line that wrote the byte at `address`; invalid when none did.
    Location at(uint16_t address) const
    {
        const int32_t index = owner[address];
        return index < 0 ? Location() : Location{entries[size_t(index)].file, entries[size_t(index)].line};
    }
    // The lowest address a line wrote, -1 when it wrote none.
    int firstAddress(int file, int line) const;
    // Every line of a file that wrote bytes, with its first address.
    std::vector<std::pair<int, uint16_t>> linesOf(int file) const;

    const std::vector<std::string> &files() const { return fileNames; }
    // The number of a file name, -1 when the map has none of that name.
    int fileIndex(const std::string &name) const;
    const std::vector<Entry> &list() const { return entries; }

private:
    std::vector<std::string> fileNames;
    std::vector<Entry> entries;
    std::vector<int32_t> owner; // 65536 indexes into entries, -1 for none
    std::map<std::pair<int, int>, uint16_t> firstOfLine;
};
