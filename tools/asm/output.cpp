/*
 * Turns a finished assembly result into a binary image and into text: hex records, listing,
 * symbols and line map. The functions only read the result, whose memory array holds the bytes and
 * whose written flags tell emitted bytes from gaps. A negative lowest address means that nothing
 * was emitted, and it is tested before the address range is used. buildImage also yields the start
 * address that serves the record formats as entry point when the program names none.
 */
#include "output.h"

#include "linemap.h"
#include "recordformat.h"

#include <algorithm>
#include <cstdio>

namespace {

// Patterns with one placeholder simply ignore the second argument. The buffer cuts any text longer
// than 63 characters.
std::string format(const char *pattern, unsigned a, unsigned b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Hex is used only where 16 bits hold the magnitude: 10 gives $000A, -2 gives -$0002 and 70000
// stays decimal.
std::string valueText(int32_t value)
{
    if (value >= 0 && value <= 0xFFFF)
        return format("$%04X", unsigned(value));
    if (value < 0 && value >= -32768)
        return "-" + format("$%04X", unsigned(-int64_t(value)));
    return std::to_string(value);
}

} // namespace

// The image is cleared first, so a failure leaves it empty; start is then left untouched.
bool buildImage(const AssemblerResult &result, const ImageLayout &layout, std::vector<uint8_t> &image,
                uint16_t &start, std::string &error)
{
    image.clear();
    uint32_t base, size;
    if (layout.fixedWindow) {
        base = layout.base;
        size = layout.size;
        // The base is tested first because 0x10000 - base would wrap in unsigned arithmetic for a
        // larger one. Base $F000 allows at most $1000 bytes.
        if (base > 0xFFFF || size > 0x10000 - base) {
            error = format("output window $%04X plus %u bytes runs past $FFFF", base, size);
            return false;
        }
        if (result.lowest >= 0 && (uint32_t(result.lowest) < base || uint32_t(result.highest) >= base + size)) {
            error = format("code from $%04X to $%04X", unsigned(result.lowest), unsigned(result.highest)) +
                    format(" lies outside the output window $%04X-$%04X", base, base + size - 1);
            // With size 0 the window's last address would come out below its base, so this case
            // gets its own message.
            if (size == 0)
                error = "code lies outside the empty output window";
            return false;
        }
    } else if (result.lowest < 0) {
        start = 0;
        return true;
    } else {
        base = uint32_t(result.lowest);
        // Both ends are inclusive: code from $1000 to $1003 makes 4 bytes.
        size = uint32_t(result.highest - result.lowest + 1);
    }
    start = uint16_t(base);
    image.assign(size, layout.fill);
    // The flag decides, not the byte's value, since an emitted zero is data as well.
    for (uint32_t i = 0; i < size; ++i)
        if (result.written[base + i])
            image[i] = result.memory[base + i];
    return true;
}

namespace {

// The runs of bytes some line wrote, in address order.
std::vector<recordformat::Block> definedBlocks(const AssemblerResult &result)
{
    std::vector<recordformat::Block> blocks;
    if (result.lowest < 0)
        return blocks;
    for (int address = result.lowest; address <= result.highest;) {
        if (!result.written[size_t(address)]) {
            ++address;
            continue;
        }
        int end = address;
        while (end <= result.highest && result.written[size_t(end)])
            ++end;
        // The block points into the result's memory instead of copying it, so the result must
        // outlive the blocks. Bytes at $1000-$1002 and at $1010 give two blocks, of 3 bytes and 1
        // byte.
        blocks.push_back({uint16_t(address), result.memory.data() + address, size_t(end - address)});
        address = end;
    }
    return blocks;
}

} // namespace

std::string formatSRecords(const AssemblerResult &result, uint16_t start, const std::string &name)
{
    const uint16_t go = result.entry >= 0 ? uint16_t(result.entry) : start;
    return recordformat::writeSRecords(definedBlocks(result), go, name);
}

std::string formatIntelHex(const AssemblerResult &result, uint16_t start)
{
    const uint16_t go = result.entry >= 0 ? uint16_t(result.entry) : start;
    return recordformat::writeIntelHex(definedBlocks(result), go);
}

std::string formatListing(const AssemblerResult &result)
{
    constexpr size_t bytesPerLine = 5;
    std::string text;
    if (!result.title.empty())
        text += result.title + "\n\n";
    // Trailing blanks go before the width is applied, and a width of 0 means no cut. The title and
    // the page breaks bypass this.
    auto addLine = [&](std::string line) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (result.listingWidth > 0 && line.size() > size_t(result.listingWidth))
            line.resize(size_t(result.listingWidth));
        text += line + '\n';
    };
    for (const ListingLine &line : result.listing) {
        std::string address = "     ";
        // Each variant is five characters wide, which keeps the columns aligned. A value is cut to
        // 16 bits, so -1 shows as =FFFF.
        if (line.hasValue)
            address = format("=%04X", unsigned(line.value) & 0xFFFF);
        else if (line.hasAddress)
            address = format("%04X ", line.address);
        size_t shown = 0;
        // The body runs at least once, so a line without bytes is still listed. Twelve bytes take
        // three rows of 5, 5 and 2.
        do {
            std::string bytes;
            for (size_t i = shown; i < line.bytes.size() && i < shown + bytesPerLine; ++i)
                bytes += format("%02X ", line.bytes[i]);
            bytes.resize(bytesPerLine * 3, ' ');
            if (shown == 0)
                addLine(format("%5u  ", unsigned(line.line)) + address + " " + bytes + " " + line.text);
            else
                addLine("       " + format("%04X ", unsigned(line.address + shown) & 0xFFFF) + " " + bytes);
            shown += bytesPerLine;
        } while (shown < line.bytes.size());
        for (int i = 0; i < line.blankLines; ++i)
            text += '\n';
        if (line.newPage)
            text += "\f\n";
    }
    return text;
}

std::string formatSymbols(const AssemblerResult &result)
{
    size_t width = 0;
    for (const auto &symbol : result.symbols)
        width = std::max(width, symbol.first.size());
    std::string text;
    for (const auto &symbol : result.symbols) {
        std::string name = symbol.first;
        // The width is that of the longest name, so this pads and never cuts.
        name.resize(width, ' ');
        text += name + " EQU " + valueText(symbol.second) + "\n";
    }
    return text;
}

std::string formatLineMap(const AssemblerResult &result, const std::vector<std::string> &names)
{
    std::vector<CLineMap::Entry> entries;
    entries.reserve(result.lineMap.size());
    for (const LineMapEntry &e : result.lineMap)
        entries.push_back(CLineMap::Entry{e.address, e.size, e.file, e.line});
    // Entries refer to files by index, so replacement names are taken only when their count
    // matches; otherwise the original names stay.
    std::vector<std::string> files = names.size() == result.files.size() ? names : result.files;
    for (std::string &name : files)
        if (name.empty())
            name = "-";
    CLineMap map;
    map.assign(files, entries);
    return map.format();
}
