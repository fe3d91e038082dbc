// What tarrasm writes from an assembled program: the raw binary image,
// Motorola S-records, Intel HEX, the listing and the symbol file. Every text is built
// in memory so that nothing reaches the disk unless the whole run succeeds.
#pragma once

#include "assembler.h"

#include <cstdint>
#include <string>
#include <vector>

struct ImageLayout
{
    bool fixedWindow = false;  // true: exactly `size` bytes from `base`
    uint32_t base = 0;
    uint32_t size = 0;
    uint8_t fill = 0xFF;       // bytes no line wrote
};

// The binary image: the fixed window, or every address from the lowest to
// the highest emitted one. Returns false with a message when code lies
// outside the window.
bool buildImage(const AssemblerResult &result, const ImageLayout &layout, std::vector<uint8_t> &image,
                uint16_t &start, std::string &error);

// S1 records of at most 16 bytes for the bytes the program defines (an ORG
// gap gets no record: loading the file must not overwrite what lies
// there), an S0 header naming it, an S5 count and an S9 record with the
// entry address (END's operand, else `start`, the image's first address).
std::string formatSRecords(const AssemblerResult &result, uint16_t start, const std::string &name);

// Intel HEX of the same bytes: type 00 records, a type 05 record with the
// entry address and the end record.
std::string formatIntelHex(const AssemblerResult &result, uint16_t start);

// One line per source line (a macro's lines as expanded): line number,
// address (or =value for EQU/SET), up to five bytes, the source; longer
// data continues on further lines. NAM/TTL's title heads it, PAGE/EJECT
// throw a page (form feed), SPC adds blank lines, LLEN cuts long lines.
std::string formatListing(const AssemblerResult &result);

// Every symbol as "name EQU $hhhh", sorted by name: the file assembles.
std::string formatSymbols(const AssemblerResult &result);

// The line map (address, byte count, file, line of every line that emitted
// bytes) as text, in the format CLineMap reads. `names` replaces the file
// names the assembler used, in its order (empty: keep them).
std::string formatLineMap(const AssemblerResult &result, const std::vector<std::string> &names = {});
