// CSymbolTable: names for addresses, as the assembler wrote them.
//
// Two sets of symbols: the built-in monitor's, always there, and those of
// the program the user loaded, replaced as a whole by each symbol file read
// without fault (a malformed file is reported with its line and leaves the
// table as it was). An address may carry several names; a lookup by address
// gives the program's names before the monitor's.
//
// The file format is the one tarrasm writes with -s, one symbol a line:
//
//     LOOP    EQU $0104
//     COUNT   EQU 12
//
// (`$` hexadecimal or decimal, possibly negative), which assembles as it
// stands; blank lines and comment lines (`*` or `;` first) are allowed.
// Values outside 0000-FFFF are not addresses and are left out.
//
// Of the monitor's symbols only its addresses are kept: its RAM variables
// (0780-07FF), the PIA and the ROM. Its other constants (segment patterns,
// key codes) would otherwise name bytes of the user's RAM.
#pragma once

#include "boundedfile.h"

#include "fileerror.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSymbolTable
{
public:
    struct Symbol
    {
        std::string name; // UTF-8
        uint16_t address = 0;
    };

    // A symbol file larger than this is refused before it is read.
    static constexpr int64_t maxFileSize = int64_t(boundedfile::sizeLimit);

    // The monitor's symbols, and no program's.
    CSymbolTable();

    // The built-in monitor's symbols alone.
    static const CSymbolTable &builtinMonitor();

    // Replace the program's symbols with those of the text or file; on a
    // fault return false, with the table unchanged.
    bool readText(std::string_view text, FileError *error);
    bool readFile(const std::string &path, FileError *error);

    void clearProgramSymbols();
    void addProgramSymbol(const std::string &name, uint16_t address);

    // Every name at the address, the program's first; empty when none.
    std::vector<std::string> namesAt(uint16_t address) const;
    // The first of them, or an empty text.
    std::string nameAt(uint16_t address) const;
    // A name's address, the program's symbol first.
    std::optional<uint16_t> addressOf(const std::string &name) const;

    // Sorted by address, then by name.
    const std::vector<Symbol> &programSymbols() const { return program.symbols; }
    const std::vector<Symbol> &monitorSymbols() const { return monitor->symbols; }

    // Parses symbol text into a sorted list, without touching any table.
    static bool parse(std::string_view text, std::vector<Symbol> *symbols, FileError *error);

private:
    struct Set
    {
        std::vector<Symbol> symbols;
        std::unordered_map<std::string, uint16_t> byName;
        void assign(std::vector<Symbol> list);
        void appendNamesAt(uint16_t address, std::vector<std::string> *names) const;
    };
    Set program;
    const Set *monitor; // shared by every table: the monitor never changes
    static const Set &monitorSet();
};
