/*
 * Links program bytes and source lines in both directions, and converts the map from and to text.
 * parse() collects into local lists and calls assign() only after every line has passed, which is
 * what keeps the old map intact on a fault. assign() derives two indexes from the entries: owner,
 * for lookups by address, and firstOfLine, for lookups by source line. They must be rebuilt
 * together, because owner holds positions in entries.
 */
#include "linemap.h"

#include "hexnumber.h"

#include <cstdio>

namespace {

const char header[] = "TARRASM LINES 1";

// Dropping '\r' as well lets text with CR LF line ends parse. A string of blanks only gives an
// empty one.
std::string trimmed(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

// A decimal number of at most nine digits, no sign.
bool readDecimal(const std::string &word, long &value)
{
    // Nine digits reach 999999999 at most, which fits even a 32-bit long, so the sum below cannot
    // overflow.
    if (word.empty() || word.size() > 9)
        return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool readHex4(const std::string &word, uint16_t &value)
{
    // Exactly four digits are required, so the result fits 16 bits: "0100" is accepted, "100" is
    // not. The output is written only on success.
    if (word.size() != 4)
        return false;
    unsigned v = 0;
    for (char c : word) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        v = v * 16 + unsigned(digit);
    }
    value = uint16_t(v);
    return true;
}

std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> result;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of the line leave i equal to start; without this test they would add
        // an empty word and upset the count of four.
        if (i > start)
            result.push_back(line.substr(start, i - start));
    }
    return result;
}

} // namespace

// The table has its full size from the start because at() indexes it with any 16-bit address,
// unchecked.
CLineMap::CLineMap() : owner(65536, -1) {}

void CLineMap::clear()
{
    fileNames.clear();
    entries.clear();
    firstOfLine.clear();
    owner.assign(65536, -1);
}

// The list must not be this map's own list(): clear() empties the entries before they are read.
void CLineMap::assign(std::vector<std::string> files, const std::vector<Entry> &list)
{
    clear();
    fileNames = std::move(files);
    for (const Entry &e : list) {
        if (e.file < 0 || size_t(e.file) >= fileNames.size() || e.line < 1 || e.size == 0 || e.size > 65536)
            continue;
        const int32_t index = int32_t(entries.size());
        entries.push_back(e);
        // Addresses wrap: 4 bytes at FFFE cover FFFE, FFFF, 0000 and 0001. Where entries overlap,
        // the later one takes the byte, while the earlier stays in entries and firstOfLine.
        for (uint32_t i = 0; i < e.size; ++i)
            owner[uint16_t(e.address + i)] = index;
        auto key = std::make_pair(e.file, e.line);
        // A line may have several entries in any order; with starts at 0200 and 0100, 0100 is
        // kept. Only start addresses count, so an entry that wraps is still known by its start.
        auto found = firstOfLine.find(key);
        if (found == firstOfLine.end() || e.address < found->second)
            firstOfLine[key] = e.address;
    }
}

bool CLineMap::parse(const std::string &text, std::string *error)
{
    if (text.size() >= maxTextSize) {
        *error = "line map too large";
        return false;
    }
    std::vector<std::string> files;
    std::vector<Entry> list;
    bool headerSeen = false;
    size_t start = 0;
    int number = 0;
    // Returns false so that a fault can be reported and returned in one statement. The number
    // counts blank and comment lines too, and so matches what a text editor shows.
    const auto fail = [&](const std::string &why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // The "<=" lets an empty text, or one ending in a newline, yield one last empty line, which is
    // skipped. Reaching the end sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line[0] == ';')
            continue;
        if (!headerSeen) {
            if (line != header)
                return fail("not a tarrasm line map (the first line must be \"" + std::string(header) + "\")");
            headerSeen = true;
            continue;
        }
        // Not split with words(), because a file name may contain spaces: "FILE 1 lib/my
        // print.asm" gives the name "lib/my print.asm".
        if (line.compare(0, 5, "FILE ") == 0) {
            size_t i = 5;
            while (i < line.size() && line[i] == ' ')
                ++i;
            size_t digits = i;
            while (digits < line.size() && line[digits] != ' ' && line[digits] != '\t')
                ++digits;
            long index = 0;
            // The number must equal the count of files so far, so it is also the position in the
            // vector and duplicates or gaps are refused.
            if (!readDecimal(line.substr(i, digits - i), index) || size_t(index) != files.size())
                return fail("files must be numbered 0, 1, 2 ... in order");
            const std::string name = trimmed(line.substr(digits));
            if (name.empty())
                return fail("a FILE line needs a name");
            if (files.size() >= maxFiles)
                return fail("too many files");
            files.push_back(name);
            continue;
        }
        const std::vector<std::string> w = words(line);
        Entry e;
        long size = 0, file = 0, lineNumber = 0;
        // The word count is tested first; the accesses to w[0] to w[3] depend on it.
        if (w.size() != 4 || !readHex4(w[0], e.address) || !readDecimal(w[1], size) || !readDecimal(w[2], file) ||
            !readDecimal(w[3], lineNumber))
            return fail("expected ADDRESS BYTES FILE LINE (hexadecimal address, then decimal numbers)");
        if (size < 1 || size > 65536)
            return fail("byte count out of range (1 to 65536)");
        // Only files declared above this line count, so a FILE line must come before the entries
        // that use it.
        if (size_t(file) >= files.size())
            return fail("file " + std::to_string(file) + " is not declared by a FILE line");
        if (lineNumber < 1)
            return fail("line numbers start at 1");
        // At most 262144 entries, well within the 32-bit indexes that owner stores.
        if (list.size() >= 65536 * 4)
            return fail("too many lines");
        e.size = uint32_t(size);
        e.file = int(file);
        e.line = int(lineNumber);
        list.push_back(e);
    }
    if (!headerSeen) {
        *error = "empty: not a tarrasm line map";
        return false;
    }
    assign(std::move(files), list);
    return true;
}

// Entries keep their order, so overlapping ones give each byte to the same line when the text is
// read back.
std::string CLineMap::format() const
{
    std::string text = std::string(header) + "\n";
    for (size_t i = 0; i < fileNames.size(); ++i)
        text += "FILE " + std::to_string(i) + " " + fileNames[i] + "\n";
    for (const Entry &e : entries)
        text += hexnumber::word(e.address) + " " + std::to_string(e.size) + " " + std::to_string(e.file) + " "
                + std::to_string(e.line) + "\n";
    return text;
}

int CLineMap::firstAddress(int file, int line) const
{
    const auto found = firstOfLine.find(std::make_pair(file, line));
    // The result is an int so that -1 stays distinct from address FFFF, which is 65535.
    return found == firstOfLine.end() ? -1 : int(found->second);
}

std::vector<std::pair<int, uint16_t>> CLineMap::linesOf(int file) const
{
    std::vector<std::pair<int, uint16_t>> result;
    // Keys sort by file, then line, and lines start at 1, so (file, 0) comes just before the
    // file's first line. The result is in ascending line order.
    for (auto it = firstOfLine.lower_bound(std::make_pair(file, 0)); it != firstOfLine.end() && it->first.first == file;
         ++it)
        result.emplace_back(it->first.second, it->second);
    return result;
}

int CLineMap::fileIndex(const std::string &name) const
{
    for (size_t i = 0; i < fileNames.size(); ++i)
        if (fileNames[i] == name)
            return int(i);
    return -1;
}
