/*
 * Turns S-record, Intel HEX or raw binary content into a Program, a set of address blocks, and
 * carries such a program into the board's RAM or back out as record text. Text passes through a
 * line reader into one of two record parsers; both hand their bytes to a Collector, which checks
 * range and duplicates and builds the blocks at the end. The caller's Program is assigned on
 * success alone, so a refused file leaves it as it was. Parsing does not touch the board:
 * writeIntoRam and, for the start address, setMonitorStart are separate calls made afterwards.
 */
#include "programloader.h"
#include "hexnumber.h"

#include "board.h"
#include "builtinmonitor.h"
#include "boundedfile.h"
#include "recordformat.h"
#include "symboltable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace programloader {

namespace {

// The longest record either format can hold: a count or length byte of 255
// plus the fields around it.
constexpr int maxRecordBytes = 255 + 5;

std::string hex4(uint32_t value) { return hexnumber::formatAtLeast(value, 4); }
// Keeps the low byte only, so checksum() can hand over a sum with higher bits still set and the
// message names the right byte.
std::string hex2(unsigned value) { return hexnumber::byte(uint8_t(value)); }
std::string number(int64_t value) { return std::to_string(value); }

// A byte of the file as Qt showed it in the messages: a Latin-1 character
// when it prints, "?" otherwise.
std::string printable(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    // Control codes, 7F-9F and the soft hyphen AD have no visible shape of their own.
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0) || byte == 0xAD)
        return "?";
    if (byte < 0x80)
        return std::string(1, c);
    // Latin-1 codes from 80 up take two bytes in UTF-8: E9 gives C0|3 = C3, then 80|29 = A9.
    return std::string{char(0xC0 | byte >> 6), char(0x80 | (byte & 0x3F))};
}

// The line feed is absent because LineReader has already split on it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A negative result means "not a hex digit"; looksLikeRecord and decode rely on that.
int hexValue(char c) { return hexnumber::digitValue(c); }

// One line of the file with the blanks around it removed (a CR before the
// LF included).
struct Line
{
    // Points into the reader's content and is not zero-terminated: use it with length, and while
    // that content lives.
    const char *text = nullptr;
    int length = 0;
    int number = 0;
};

// Walks the text without copying it, so the content must outlive the reader and the lines it hands
// out.
class LineReader
{
public:
    // A UTF-8 byte-order mark before the first line is no part of it: some
    // editors write one at the start of every text file.
    explicit LineReader(std::string_view content) : data(content.data()), end(data + content.size())
    {
        if (end - data >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            data += 3;
    }

    bool next(Line *line)
    {
        while (data < end) {
            const char *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(end - data)));
            const char *stop = newline ? newline : end;
            const char *first = data;
            const char *last = stop;
            // Moves on before the trimming, so that the `continue` for a blank line cannot meet
            // the same line again. A last line without a line feed ends at `end`.
            data = newline ? newline + 1 : end;
            ++number;
            while (first < last && isBlank(*first))
                ++first;
            while (last > first && isBlank(last[-1]))
                --last;
            if (first == last)
                continue;
            line->text = first;
            line->length = int(last - first);
            line->number = number;
            return true;
        }
        return false;
    }

private:
    const char *data;
    const char *end;
    int number = 0;
};

// True when the whole text is `marker` followed by hex digits only.
bool looksLikeRecord(const char *text, int length, int markerLength)
{
    // A marker with nothing after it is not a record. The marker itself is the caller's to check.
    if (length <= markerLength)
        return false;
    for (int i = markerLength; i < length; ++i)
        if (hexValue(text[i]) < 0)
            return false;
    return true;
}

// Collects the parse: a byte image of the writable range with, for every
// address, the line that gave it (0: none yet), so that a second record
// for the same byte can name the first.
class Collector
{
public:
    // The range is inclusive, hence the + 1. Members are initialised in the order they are
    // declared, so `size` has to stay declared before `image` and `givenBy`, which are sized from
    // it.
    explicit Collector(Writable range)
        : writable(range), size(int(range.last) - int(range.first) + 1), image(size_t(size), 0),
          givenBy(size_t(size), 0)
    {
    }

    Error error;

    bool fail(int line, const std::string &what)
    {
        error.line = line;
        error.text = line > 0 ? "ligne " + number(line) + " : " + what : what;
        return false;
    }

    // Decodes the hex digits after the record's marker into `bytes`.
    bool decode(const Line &line, int markerLength, uint8_t *bytes, int *count)
    {
        const int digits = line.length - markerLength;
        // Characters are checked before the digit count, so a stray character is reported as such
        // and not as an odd length. Column 1 is the marker's first character, the blanks before it
        // being gone.
        for (int i = markerLength; i < line.length; ++i) {
            if (hexValue(line.text[i]) < 0) {
                const unsigned char c = static_cast<unsigned char>(line.text[i]);
                const std::string shown = c >= 0x20 && c < 0x7F ? "« " + std::string(1, char(c)) + " »"
                                                                : "d'octet " + hex2(c);
                return fail(line.number, "caractère " + shown + " inattendu en colonne " + number(i + 1));
            }
        }
        if (digits % 2)
            return fail(line.number, "nombre impair de chiffres hexadécimaux (" + number(digits) + ")");
        // This bound protects the parsers' fixed buffers and must come before the loop that fills
        // `bytes`.
        if (digits / 2 > maxRecordBytes)
            return fail(line.number, "enregistrement trop long (" + number(digits / 2) + " octets)");
        *count = digits / 2;
        for (int i = 0; i < *count; ++i)
            bytes[i] = uint8_t(hexValue(line.text[markerLength + 2 * i]) << 4 |
                               hexValue(line.text[markerLength + 2 * i + 1]));
        return true;
    }

    // Compares low bytes, so callers may pass an unmasked value: ~sum from S-records, or 0x100
    // from Intel HEX when the sum's low byte is 0, which then matches a checksum of 00.
    bool checksum(const Line &line, unsigned expected, unsigned read)
    {
        if ((expected & 0xFF) == read)
            return true;
        return fail(line.number, "somme de contrôle " + hex2(expected) + " attendue, " + hex2(read) + " lue");
    }

    // Takes a record whole or not at all: range and duplicates are checked over its full length
    // before the first byte is stored. A record without data passes, whatever its address.
    bool addData(const Line &line, uint32_t address, const uint8_t *data, int count)
    {
        if (count == 0)
            return true;
        const uint32_t last = address + uint32_t(count) - 1;
        // Data running past FFFF is refused, not wrapped to 0000: 4 bytes at FFFE give last =
        // 10001. The sum itself must fit 32 bits, so callers pass addresses of at most FFFF.
        if (last > 0xFFFF)
            return fail(line.number, "données de " + hex4(address) + " à " + hex4(last) + ", au-delà de FFFF");
        if (address < writable.first || last > writable.last)
            return fail(line.number, "données en " + hex4(address) + "-" + hex4(last) + " hors de la RAM ("
                                         + hex4(writable.first) + "-" + hex4(writable.last) + ")");
        const size_t offset = address - writable.first;
        // A second value for the same address is refused even when it is equal to the first.
        for (int i = 0; i < count; ++i)
            if (givenBy[offset + size_t(i)])
                return fail(line.number, "l'octet en " + hex4(address + uint32_t(i)) + " est déjà donné ligne "
                                             + number(givenBy[offset + size_t(i)]));
        std::memcpy(image.data() + offset, data, size_t(count));
        // Line numbers start at 1, so storing one also marks the address as taken.
        std::fill(givenBy.begin() + long(offset), givenBy.begin() + long(offset) + count, line.number);
        dataBytes += count;
        return true;
    }

    // The same start address may be given twice, for example by a type 03 and a type 05 record;
    // two different ones are refused. The address need not lie in the writable range.
    bool setStart(const Line &line, uint32_t address)
    {
        if (address > 0xFFFF)
            return fail(line.number, "adresse de départ " + hex4(address) + " au-delà de FFFF");
        if (startLine && start != address)
            return fail(line.number, "deuxième adresse de départ " + hex4(address) + " (ligne " + number(startLine)
                                         + " : " + hex4(start) + ")");
        start = uint16_t(address);
        startLine = line.number;
        return true;
    }

    // Builds the blocks from the marks in `givenBy`, so they come out in ascending order whatever
    // the order of the records, and records that touch are joined: 0110-011F followed by 0100-010F
    // gives one block, 0100-011F. Call it once, after the last record.
    bool finish(Format format, const std::string &header, Program *program)
    {
        if (dataBytes == 0)
            return fail(0, "le fichier ne contient aucune donnée");
        Program result;
        result.format = format;
        result.header = header;
        // Decided by the line and not the value, since 0000 is a start address like another.
        result.hasStart = startLine != 0;
        result.start = start;
        for (int i = 0; i < size;) {
            if (!givenBy[size_t(i)]) {
                ++i;
                continue;
            }
            // j stops at the first address not given, so the block is [i, j) and holds at least
            // one byte.
            int j = i;
            while (j < size && givenBy[size_t(j)])
                ++j;
            Block block;
            block.address = uint16_t(writable.first + i);
            block.bytes.assign(image.begin() + i, image.begin() + j);
            result.blocks.push_back(std::move(block));
            i = j;
        }
        *program = std::move(result);
        return true;
    }

private:
    Writable writable;
    int size;
    std::vector<uint8_t> image;
    std::vector<int> givenBy;
    int dataBytes = 0;
    uint16_t start = 0;
    int startLine = 0;
};

// The first byte is the most significant: 12 34 gives 1234. Four bytes are the most that fit the
// result.
uint32_t bigEndian(const uint8_t *bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// A record is S, a type digit, then a length byte, the address, the data and a checksum. In S1 05
// 0100 862A 49 the length 05 counts what follows it, the bytes before the checksum add up to B6,
// and its complement is 49. `ok` ends the loop at the first fault, which is the one reported.
bool parseSRecords(std::string_view content, Program *program, Error *error, Writable writable)
{
    Collector collector(writable);
    LineReader reader(content);
    Line line;
    uint8_t bytes[maxRecordBytes + 1];
    std::string header;
    uint32_t dataRecords = 0;
    int countLine = 0;
    int endLine = 0;
    bool ok = true;
    while (ok && reader.next(&line)) {
        if (endLine) {
            ok = collector.fail(line.number, "enregistrement après l'enregistrement de fin (ligne " + number(endLine) + ")");
            break;
        }
        // The length test guards the read of text[1] below.
        if (line.text[0] != 'S' || line.length < 2) {
            ok = collector.fail(line.number, "enregistrement S attendu");
            break;
        }
        const char type = line.text[1];
        int addressBytes = 0;
        // The type fixes the width of the address field. S4 has no case and is refused as unknown.
        switch (type) {
        case '0': case '1': case '5': case '9': addressBytes = 2; break;
        case '2': case '6': case '8': addressBytes = 3; break;
        case '3': case '7': addressBytes = 4; break;
        default:
            ok = collector.fail(line.number, "type d'enregistrement S" + printable(type) + " inconnu");
            // Goes back to the loop's condition, which sees `ok` false; a `break` here would leave
            // the switch alone and decode the record.
            continue;
        }
        int count = 0;
        if (!(ok = collector.decode(line, 2, bytes, &count)))
            break;
        // With no digits after the type, bytes[0] has not been filled and must not be read.
        if (count == 0) {
            ok = collector.fail(line.number, "enregistrement sans longueur");
            break;
        }
        if (bytes[0] != count - 1) {
            ok = collector.fail(line.number, "longueur " + hex2(bytes[0]) + " annoncée, " + hex2(unsigned(count - 1)) + " octets lus");
            break;
        }
        // Address and checksum have to fit in the announced length. An S1 with length 02 would
        // otherwise give 3 - 2 - 2 = -1 data bytes below.
        if (bytes[0] < addressBytes + 1) {
            ok = collector.fail(line.number, "longueur " + hex2(bytes[0]) + " trop courte pour un enregistrement S" + printable(type));
            break;
        }
        // The length byte is part of the sum; the last byte is the checksum itself and stays out.
        unsigned sum = 0;
        for (int i = 0; i < count - 1; ++i)
            sum += bytes[i];
        if (!(ok = collector.checksum(line, ~sum, bytes[count - 1])))
            break;
        const uint32_t address = bigEndian(bytes + 1, addressBytes);
        const uint8_t *data = bytes + 1 + addressBytes;
        // The 2 stands for the length byte and the checksum: 6 decoded bytes in an S1 leave 2 of
        // data.
        const int dataCount = count - 2 - addressBytes;
        // A `break` inside these cases leaves the switch; a fault ends the loop through `ok`.
        switch (type) {
        case '0':
            // The raw bytes are kept as they are and the address field is ignored. A later S0
            // replaces the header.
            header.assign(reinterpret_cast<const char *>(data), size_t(dataCount));
            break;
        case '1': case '2': case '3':
            if (countLine) {
                ok = collector.fail(line.number, "enregistrement de données après le compte S5/S6 (ligne " + number(countLine) + ")");
                break;
            }
            // Needed before addData, whose 32-bit sum could wrap: an S3 with 2 bytes at FFFFFFFF
            // would give last = 0 and pass its upper range tests.
            if (address > 0xFFFF) {
                ok = collector.fail(line.number, "adresse " + hex4(address) + " au-delà de FFFF");
                break;
            }
            ok = collector.addData(line, address, data, dataCount);
            // Counts records, not bytes; one without data counts too.
            ++dataRecords;
            break;
        // The address field of these types holds the number of data records so far: after three of
        // them, S5 03 0003 F9 is accepted.
        case '5': case '6':
            countLine = line.number;
            if (address != dataRecords)
                ok = collector.fail(line.number, "S" + printable(type) + " compte " + number(address)
                                                     + " enregistrements de données, " + number(dataRecords) + " lus");
            break;
        // An S9 with address 0000 still counts as giving a start address.
        default: // 7, 8, 9: the start address, and the end
            ok = collector.setStart(line, address);
            endLine = line.number;
            break;
        }
    }
    // Without an end record (S7, S8, S9) the file simply gives no start
    // address: that is what S-record tools write when they are given none.
    if (ok)
        ok = collector.finish(Format::SRecords, header, program);
    if (!ok && error)
        *error = collector.error;
    return ok;
}

// A record is a colon, then the length, a two-byte address, the type, the data and a checksum that
// brings the sum to 0 modulo 100 hex. In :02 0100 00 862A 4D the bytes before the checksum add up
// to B3, and 100 - B3 = 4D. The length counts the data alone, unlike in S-records.
bool parseIntelHex(std::string_view content, Program *program, Error *error, Writable writable)
{
    Collector collector(writable);
    LineReader reader(content);
    Line line;
    uint8_t bytes[maxRecordBytes + 1];
    int endLine = 0;
    bool ok = true;
    while (ok && reader.next(&line)) {
        if (endLine) {
            ok = collector.fail(line.number, "enregistrement après l'enregistrement de fin (ligne " + number(endLine) + ")");
            break;
        }
        if (line.text[0] != ':') {
            ok = collector.fail(line.number, "enregistrement Intel HEX (« : ») attendu");
            break;
        }
        int count = 0;
        if (!(ok = collector.decode(line, 1, bytes, &count)))
            break;
        // Length, address, type and checksum take 5 bytes, so past this test bytes[0] to bytes[3]
        // are filled.
        if (count < 5) {
            ok = collector.fail(line.number, "enregistrement trop court (" + number(count) + " octets, 5 au moins)");
            break;
        }
        if (bytes[0] != count - 5) {
            ok = collector.fail(line.number, "longueur " + hex2(bytes[0]) + " annoncée, " + hex2(unsigned(count - 5)) + " octets de données lus");
            break;
        }
        unsigned sum = 0;
        for (int i = 0; i < count - 1; ++i)
            sum += bytes[i];
        if (!(ok = collector.checksum(line, 0x100 - (sum & 0xFF), bytes[count - 1])))
            break;
        const uint32_t address = bigEndian(bytes + 1, 2);
        const unsigned type = bytes[3];
        const uint8_t *data = bytes + 4;
        const int dataCount = bytes[0];
        // Must succeed before a case reads its data fields; the && and the nested ifs below keep
        // that order.
        const auto wantLength = [&](int length) {
            if (dataCount == length)
                return true;
            return collector.fail(line.number, "un enregistrement de type " + hex2(type) + " doit avoir " + number(length)
                                                   + " octets de données, il en a " + number(dataCount));
        };
        switch (type) {
        case 0x00:
            ok = collector.addData(line, address, data, dataCount);
            break;
        case 0x01:
            ok = wantLength(0);
            endLine = line.number;
            break;
        // These records shift the addresses that follow. A shift of zero changes nothing and is
        // accepted, as some tools write one at the top.
        case 0x02: case 0x04:
            if ((ok = wantLength(2)) && bigEndian(data, 2) != 0)
                ok = collector.fail(line.number, "adresse étendue " + hex4(bigEndian(data, 2)) + " (type " + hex2(type)
                                                     + ") : seules les adresses sur 16 bits sont acceptées");
            break;
        // Segment times 16 plus offset: 0010 and 0020 give 0120. The largest sum, 10FFEF, fits 32
        // bits, and setStart refuses what is above FFFF.
        case 0x03:
            if ((ok = wantLength(4)))
                ok = collector.setStart(line, bigEndian(data, 2) * 16 + bigEndian(data + 2, 2));
            break;
        case 0x05:
            if ((ok = wantLength(4)))
                ok = collector.setStart(line, bigEndian(data, 4));
            break;
        default:
            ok = collector.fail(line.number, "type d'enregistrement " + hex2(type) + " inconnu");
            break;
        }
    }
    // Unlike S-records, the end record is required: a file cut between two lines would otherwise
    // pass, each remaining checksum being right.
    if (ok && !endLine)
        ok = collector.fail(0, "fichier incomplet : aucun enregistrement de fin (type 01)");
    if (ok)
        ok = collector.finish(Format::IntelHex, std::string(), program);
    if (!ok && error)
        *error = collector.error;
    return ok;
}

Error fileError(const std::string &text)
{
    Error error;
    error.text = text;
    return error;
}

} // namespace

int Program::byteCount() const
{
    int total = 0;
    for (const Block &block : blocks)
        total += int(block.bytes.size());
    return total;
}

// Looks at the shape alone, not at length or checksum, so a damaged record still reaches its
// parser and gets a precise message. An empty or blank text counts as binary.
Format detectFormat(std::string_view content)
{
    // Only the first non-blank line matters.
    LineReader reader(content);
    Line line;
    if (!reader.next(&line))
        return Format::Binary;
    if (line.text[0] == 'S' && line.length >= 2 && line.text[1] >= '0' && line.text[1] <= '9' &&
        looksLikeRecord(line.text, line.length, 2))
        return Format::SRecords;
    if (line.text[0] == ':' && looksLikeRecord(line.text, line.length, 1))
        return Format::IntelHex;
    return Format::Binary;
}

namespace {
// The name's suffix after its last dot, in lower case; empty when the name
// (after its last slash) has no dot.
std::string suffixOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    // The folders go first, so that the dot in "a.b/prog" is not taken for a suffix.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::string();
    std::string suffix(name.substr(dot + 1));
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return suffix;
}
}

bool namedAsRecords(std::string_view path)
{
    const std::string suffix = suffixOf(path);
    // Lower case, as suffixOf gives it. A new Intel HEX suffix must also go into formatFor, which
    // takes the others for S-records.
    static const char *const suffixes[] = {"s19", "srec", "mot", "s28", "s37", "hex", "ihx"};
    for (const char *known : suffixes)
        if (suffix == known)
            return true;
    return false;
}

// Content wins over the name: S-records in a .hex file are S-records. The name decides when the
// first line is no record, so a damaged .hex file is not taken for raw bytes.
Format formatFor(std::string_view path, std::string_view content)
{
    const Format told = detectFormat(content);
    if (told != Format::Binary || !namedAsRecords(path))
        return told;
    const std::string suffix = suffixOf(path);
    return suffix == "hex" || suffix == "ihx" ? Format::IntelHex : Format::SRecords;
}

bool overlapsMonitorData(const Program &program)
{
    for (const Block &block : program.blocks)
        if (block.last() >= monitorDataFirst && block.address <= monitorDataLast)
            return true;
    return false;
}

// Checks size, then text, then format. On false, `error` (optional) tells why and *program is
// unchanged.
bool parseText(std::string_view content, Program *program, Error *error, Writable writable)
{
    // Applies the limit to text that did not come through readContent. The outcome is filled in by
    // hand to get the bounded reader's own wording.
    if (size_t(content.size()) > boundedfile::sizeLimit) {
        if (error) {
            boundedfile::Outcome outcome;
            outcome.status = boundedfile::Status::TooLarge;
            outcome.limit = boundedfile::sizeLimit;
            outcome.size = uint64_t(content.size());
            *error = fileError(boundedfile::describeFrench(outcome));
        }
        return false;
    }
    // Records are text: a binary file is refused for what it is, not for
    // its first line.
    const boundedfile::Outcome text = boundedfile::checkText(content);
    if (!text.ok()) {
        if (error)
            *error = fileError(boundedfile::describeFrench(text));
        return false;
    }
    switch (detectFormat(content)) {
    case Format::SRecords:
        return parseSRecords(content, program, error, writable);
    case Format::IntelHex:
        return parseIntelHex(content, program, error, writable);
    case Format::Binary:
        break;
    }
    if (error) {
        LineReader reader(content);
        Line line;
        // Names the first line that is not blank; 0 means there is none, and the text below then
        // tells an empty file from one of blanks.
        error->line = reader.next(&line) ? line.number : 0;
        error->text = error->line ? "ligne " + number(error->line) + " : ni S-records ni Intel HEX"
                                  : content.empty() ? "le fichier est vide"
                                                    : "le fichier ne contient aucun enregistrement";
    }
    return false;
}

// Puts the whole content in one block at `address`, or refuses it; nothing is cut to fit.
bool parseBinary(std::string_view content, uint32_t address, Program *program, Error *error, Writable writable)
{
    std::string fault;
    if (address < writable.first || address > writable.last)
        fault = "adresse " + hex4(address) + " hors de la RAM (" + hex4(writable.first) + "-" + hex4(writable.last) + ")";
    else if (content.empty())
        fault = "le fichier est vide";
    else if (uint64_t(address) + content.size() - 1 > writable.last)
        fault = number(int64_t(content.size())) + " octets à partir de " + hex4(address)
                + " dépassent la fin de la RAM (" + hex4(writable.last) + ")";
    if (!fault.empty()) {
        if (error)
            *error = fileError(fault);
        return false;
    }
    Program result;
    // Raw bytes carry no start address, so none is set here.
    result.format = Format::Binary;
    Block block;
    block.address = uint16_t(address);
    block.bytes.assign(content.begin(), content.end());
    result.blocks.push_back(std::move(block));
    *program = std::move(result);
    return true;
}

// Reads the file whole through the one bounded reader: a device, a pipe or
// a file past the size limit is refused after at most one byte more.
bool readContent(const std::string &path, std::string *content, Error *error)
{
    const boundedfile::Outcome outcome = boundedfile::read(path, *content);
    if (!outcome.ok()) {
        if (error)
            *error = fileError(boundedfile::describeFrench(outcome));
        return false;
    }
    return true;
}

bool readFile(const std::string &path, Program *program, Error *error)
{
    std::string content;
    // Parsing is skipped when the read fails, so `error` keeps the read's reason.
    return readContent(path, &content, error) && parseText(content, program, error);
}

bool readBinaryFile(const std::string &path, uint32_t address, Program *program, Error *error)
{
    std::string content;
    return readContent(path, &content, error) && parseBinary(content, address, program, error);
}

// Copies straight into the chip's array, not through the bus. The board's RAM chip must already
// exist. Bytes between the blocks keep their contents.
void writeIntoRam(const Program &program, CBoard &board)
{
    uint8_t *ram = board.ram->storage();
    for (const Block &block : program.blocks) {
        // The mask turns an address into an offset in the array, which works because the memory
        // size is a power of two.
        const uint32_t offset = block.address & (CRAM6116::memorySize - 1);
        if (block.address > ramLast || offset + uint32_t(block.bytes.size()) > uint32_t(CRAM6116::memorySize))
            continue; // never the case for a program read with the RAM as its writable range
        std::memcpy(ram + offset, block.bytes.data(), block.bytes.size());
    }
}

// Compares the complete image, so a ROM that differs by one byte counts as another monitor; so
// does a missing ROM.
bool hasBuiltinMonitor(CBoard &board)
{
    return board.rom && std::memcmp(board.rom->storage(), builtinmonitor::image, builtinmonitor::imageSize) == 0;
}

uint16_t monitorSavedPcAddress()
{
    // 0 stands for "symbol not found"; setMonitorStart tests for it.
    return CSymbolTable::builtinMonitor().addressOf("RPC").value_or(0);
}

// Stores the start address where the built-in monitor keeps its saved PC. On false, RAM is
// untouched. If the program's own blocks cover those two bytes, the later of this call and
// writeIntoRam wins.
bool setMonitorStart(CBoard &board, uint16_t start)
{
    const uint16_t where = monitorSavedPcAddress();
    // The symbol's address means something for this ROM alone. `>=` leaves room for the second
    // byte at where + 1.
    if (!hasBuiltinMonitor(board) || where == 0 || where >= ramLast)
        return false;
    // The monitor keeps its registers in the order an interrupt stacks
    // them: PC high byte first.
    uint8_t *ram = board.ram->storage();
    // Start 0123 puts 01 at `where` and 23 after it.
    ram[where] = uint8_t(start >> 8);
    ram[where + 1] = uint8_t(start);
    return true;
}

static std::string byteText(int64_t count)
{
    return count == 1 ? "1 octet" : number(count) + " octets";
}

std::string describe(const Program &program)
{
    std::string text;
    // One line per block, such as "0100-010F : 16 octets"; gaps between blocks are not in the
    // total.
    for (const Block &block : program.blocks)
        text += hex4(block.address) + "-" + hex4(block.last()) + " : " + byteText(int64_t(block.bytes.size())) + "\n";
    text += "Total : " + byteText(program.byteCount());
    if (program.hasStart)
        text += "\nDépart : " + hex4(program.start);
    return text;
}

// `ram` is indexed by address, so it must point at the byte for address 0000. Both ends are
// included, and a reversed range gives an empty string.
std::string writeSRecords(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start, const std::string &name)
{
    if (last < first)
        return std::string();
    // The + 1 is added after widening to size_t: 0100-010F gives 16 bytes.
    return recordformat::writeSRecords(ram + first, size_t(last - first) + 1, first, start, name);
}

// Same range rules as writeSRecords, but there is no name to pass on.
std::string writeIntelHex(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start)
{
    if (last < first)
        return std::string();
    return recordformat::writeIntelHex(ram + first, size_t(last - first) + 1, first, start);
}

}
