#include "keyscript.h"
#include "hexnumber.h"

#include "boundedfile.h"
#include "frontpanel.h"

#include <string_view>

namespace {

// A line is read as characters, not bytes: the listing's columns count
// characters, and any Unicode blank separates tokens, as in an editor.
using Text = std::u32string;
using TextView = std::u32string_view;

constexpr char32_t replacement = 0xFFFD;

// UTF-8 to characters; each byte of a malformed sequence becomes U+FFFD.
Text decode(std::string_view bytes)
{
    Text text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            text.push_back(c);
            ++i;
            continue;
        }
        const int length = c >= 0xC2 && c <= 0xDF ? 2 : (c & 0xF0) == 0xE0 ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        char32_t value = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        bool good = length > 0 && i + size_t(length) <= bytes.size();
        for (int k = 1; good && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + size_t(k)]);
            good = (next & 0xC0) == 0x80;
            value = value << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (good && ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF))
                     || (value >= 0xD800 && value <= 0xDFFF)))
            good = false;
        if (!good) {
            text.push_back(replacement);
            ++i;
            continue;
        }
        text.push_back(value);
        i += size_t(length);
    }
    return text;
}

std::string encode(TextView text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            bytes.push_back(char(c));
        } else if (c < 0x800) {
            bytes.push_back(char(0xC0 | c >> 6));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(char(0xE0 | c >> 12));
            bytes.push_back(char(0x80 | (c >> 6 & 0x3F)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(char(0xF0 | c >> 18));
            bytes.push_back(char(0x80 | (c >> 12 & 0x3F)));
            bytes.push_back(char(0x80 | (c >> 6 & 0x3F)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

// The control blanks and every Unicode space, line and paragraph separator.
bool isSpace(char32_t c)
{
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return true;
    if (c < 0x80)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

TextView trimmed(TextView text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Whether `text` is `ascii` in any case.
bool equalsIgnoringCase(TextView text, std::string_view ascii)
{
    if (text.size() != ascii.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lower(char32_t(static_cast<unsigned char>(ascii[i]))))
            return false;
    return true;
}

const KeypadKey *keyLabelled(TextView label)
{
    for (const KeypadKey &key : keypadKeys)
        if (equalsIgnoringCase(label, key.text))
            return &key;
    return nullptr;
}

// The blank key has no label on the panel; scripts call it "blank".
const KeypadKey *keyNamed(TextView name)
{
    if (equalsIgnoringCase(name, "blank"))
        return keyLabelled(TextView());
    if (name.empty())
        return nullptr;
    return keyLabelled(name);
}

int hexValue(char32_t c)
{
    return c < 0x80 ? hexnumber::digitValue(char(c)) : -1;
}

bool allHex(TextView text)
{
    if (text.empty())
        return false;
    for (char32_t c : text)
        if (hexValue(c) < 0)
            return false;
    return true;
}

// The value of hexadecimal digits already checked (at most eight).
unsigned hexNumber(TextView digits)
{
    unsigned value = 0;
    for (char32_t c : digits)
        value = value << 4 | unsigned(hexValue(c));
    return value;
}

// Blank-separated words (spaces, tabs and the other white space).
std::vector<TextView> wordsOf(TextView text)
{
    std::vector<TextView> words;
    size_t start = TextView::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || isSpace(text[i]);
        if (blank && start != TextView::npos) {
            words.push_back(text.substr(start, i - start));
            start = TextView::npos;
        } else if (!blank && start == TextView::npos) {
            start = i;
        }
    }
    return words;
}

// The text of a line up to its comment.
TextView withoutComment(TextView line)
{
    const size_t hash = line.find(U'#');
    return hash == TextView::npos ? line : line.substr(0, hash);
}

class Reader
{
public:
    explicit Reader(keyscript::Options options) : options(options)
    {
        static const char32_t digits[] = U"0123456789abcdef";
        for (int digit = 0; digit < 16; ++digit)
            hexKeys[digit] = keyNamed(TextView(digits + digit, 1));
    }

    bool readLine(TextView line, int lineNumber);
    // A line of a tarrasm listing (the whole text was found to be one).
    void readAssemblerListingLine(TextView line, int lineNumber);
    KeyScript result;

private:
    bool readListingLine(TextView address, TextView bytes);
    void typeBytes(unsigned address, const std::vector<unsigned> &bytes);
    bool readToken(TextView token);
    void addKey(const KeypadKey &key);
    void addHexDigit(int value) { addKey(*hexKeys[value & 0xF]); }
    void addHexDigits(unsigned value, int digits);
    bool fail(TextView token, KeyScriptError::Fault fault);

    const KeypadKey *hexKeys[16];
    const KeypadKey *memKey = keyNamed(U"Mem");
    const KeypadKey *incKey = keyNamed(U"inc");

    keyscript::Options options;
    int line = 0;
    // Where the monitor's memory data mode stands after the previous listing
    // line, when nothing else came between; -1 otherwise.
    int listingNext = -1;
};

bool Reader::fail(TextView token, KeyScriptError::Fault fault)
{
    result.error.line = line;
    result.error.token = encode(token);
    result.error.fault = fault;
    return false;
}

void Reader::addKey(const KeypadKey &key)
{
    KeyScriptItem item;
    item.kind = KeyScriptItem::Kind::Key;
    item.row = key.row;
    item.bit = key.bit;
    item.line = line;
    result.items.push_back(item);
}

void Reader::addHexDigits(unsigned value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        addHexDigit(int((value >> shift) & 0xF));
}

bool Reader::readLine(TextView text, int lineNumber)
{
    line = lineNumber;
    const TextView code = withoutComment(text);
    if (options.listingLines) {
        const size_t colon = code.find(U':');
        const TextView head = colon == TextView::npos ? TextView() : trimmed(code.substr(0, colon));
        if (allHex(head) && head.size() <= 4)
            return readListingLine(head, code.substr(colon + 1));
    }
    const std::vector<TextView> tokens = wordsOf(code);
    if (!tokens.empty())
        listingNext = -1;
    for (TextView token : tokens)
        if (!readToken(token))
            return false;
    return true;
}

bool Reader::readListingLine(TextView addressText, TextView bytesText)
{
    const unsigned address = hexNumber(addressText);
    std::vector<unsigned> bytes;
    for (TextView byte : wordsOf(bytesText)) {
        if (!allHex(byte) || byte.size() > 2)
            return fail(byte, KeyScriptError::Fault::NotAByte);
        bytes.push_back(hexNumber(byte));
    }
    typeBytes(address, bytes);
    return true;
}

void Reader::typeBytes(unsigned address, const std::vector<unsigned> &bytes)
{
    // Mem and the fourth address digit open the data mode at the address;
    // a line that follows on from the previous one is already there.
    if (int(address) != listingNext) {
        addKey(*memKey);
        addHexDigits(address, 4);
    }
    // In data mode the first digit replaces the byte shown and the second
    // shifts in; inc then moves to the next address.
    for (unsigned byte : bytes) {
        addHexDigits(byte, 2);
        addKey(*incKey);
    }
    listingNext = int((address + unsigned(bytes.size())) & 0xFFFF);
}

// tarrasm's listing, column by column: the line number right-aligned in
// five places and two blanks; an address field of five ("hhhh ", "=hhhh"
// for a value, or blanks); a blank; five byte slots of three ("hh "); a
// blank; the source line. A continuation line of bytes has seven blanks
// where the number was. Trailing blanks are cut.
struct AssemblerListingLine
{
    bool valid = false;
    bool hasAddress = false;
    unsigned address = 0;
    std::vector<unsigned> bytes;
};

bool isHexDigit(char32_t c)
{
    return hexValue(c) >= 0 && c < 'a';  // the listing writes upper case
}

// The part of `line` from `at`, at most `count` characters (empty past its end).
TextView part(TextView line, size_t at, size_t count = TextView::npos)
{
    return at < line.size() ? line.substr(at, count) : TextView();
}

AssemblerListingLine readAssemblerListing(TextView line)
{
    AssemblerListingLine out;
    size_t pos = 0;
    while (pos < line.size() && line[pos] == U' ')
        ++pos;
    const size_t digitsStart = pos;
    // Seven blanks: no line number can stand there (it is right-aligned in
    // five places), so this is a continuation, whose address may start
    // with a digit.
    if (digitsStart != 7)
        while (pos < line.size() && line[pos] >= U'0' && line[pos] <= U'9')
            ++pos;
    size_t field;
    if (pos > digitsStart) {
        if (part(line, pos, 2) != U"  ")
            return out;
        field = pos + 2;
    } else if (digitsStart == 7) {
        field = 7;  // a continuation of the line above
    } else {
        return out;
    }
    const TextView address = part(line, field, 5);
    const auto hex4 = [&](size_t at) {
        for (size_t i = at; i < at + 4; ++i)
            if (i >= line.size() || !isHexDigit(line[i]))
                return false;
        return true;
    };
    if (hex4(field) && (address.size() == 4 || address[4] == U' ')) {
        out.hasAddress = true;
        out.address = hexNumber(line.substr(field, 4));
    } else if (!address.empty() && address[0] == U'=' && hex4(field + 1)) {
        // EQU and SET: a value, no bytes.
    } else if (!trimmed(address).empty()) {
        return out;
    }
    if (digitsStart == 7 && !out.hasAddress)
        return out;
    for (int slot = 0; slot < 5; ++slot) {
        const size_t at = field + 6 + 3 * size_t(slot);
        if (at + 1 < line.size() && isHexDigit(line[at]) && isHexDigit(line[at + 1])
            && (at + 2 == line.size() || line[at + 2] == U' ')) {
            if (!out.hasAddress)
                return out;
            out.bytes.push_back(hexNumber(line.substr(at, 2)));
            continue;
        }
        // The slots after the last byte are blank up to the source text.
        for (size_t i = at; i < field + 21 && i < line.size(); ++i)
            if (line[i] != U' ')
                return out;
        break;
    }
    // A continuation line holds bytes and nothing else.
    if (digitsStart == 7 && (out.bytes.empty() || line.size() > field + 21))
        return out;
    if (field + 5 < line.size() && line[field + 5] != U' ')
        return out;
    out.valid = true;
    return out;
}

void Reader::readAssemblerListingLine(TextView text, int lineNumber)
{
    line = lineNumber;
    const AssemblerListingLine listing = readAssemblerListing(text);
    if (listing.valid && listing.hasAddress && !listing.bytes.empty())
        typeBytes(listing.address, listing.bytes);
}

bool Reader::readToken(TextView token)
{
    if (const KeypadKey *key = keyNamed(token)) {
        addKey(*key);
        return true;
    }
    if (equalsIgnoringCase(token, "NMI") || equalsIgnoringCase(token, "Rst")) {
        KeyScriptItem item;
        item.kind = lower(token[0]) == U'n' ? KeyScriptItem::Kind::Nmi : KeyScriptItem::Kind::Reset;
        item.line = line;
        result.items.push_back(item);
        return true;
    }
    if (token.size() >= 5 && equalsIgnoringCase(token.substr(0, 5), "wait:")) {
        const TextView number = token.substr(5);
        if (number.empty())
            return fail(token, KeyScriptError::Fault::WaitNumber);
        for (char32_t c : number)
            if (c < U'0' || c > U'9')
                return fail(token, KeyScriptError::Fault::WaitNumber);
        uint64_t milliseconds = 0;
        for (char32_t c : number) {
            milliseconds = milliseconds * 10 + (c - U'0');
            if (milliseconds > uint64_t(keyscript::longestWaitMilliseconds))
                return fail(token, KeyScriptError::Fault::WaitTooLong);
        }
        KeyScriptItem item;
        item.kind = KeyScriptItem::Kind::Wait;
        item.waitCycles = int64_t(milliseconds) * keyscript::cyclesPerMillisecond;
        item.line = line;
        result.items.push_back(item);
        return true;
    }
    if (allHex(token)) {
        for (char32_t c : token)
            addHexDigit(hexValue(c));
        return true;
    }
    return fail(token, KeyScriptError::Fault::NotAKey);
}

// Calls `take(line, number)` for each line; "\r\n" and a lone "\r" end
// lines too, so a script written on any system numbers its lines as an
// editor shows them. Stops when `take` returns false. No list of lines is
// built: a large script costs only its items.
template <typename Take>
void forEachLine(std::string_view text, int firstLine, Take take)
{
    size_t start = 0;
    int number = firstLine;
    const size_t size = text.size();
    while (start <= size) {
        size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (!take(decode(text.substr(start, end - start)), number))
            return;
        if (end >= size)
            return;
        start = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
}

const char *englishReason(KeyScriptError::Fault fault)
{
    switch (fault) {
    case KeyScriptError::Fault::None: return "";
    case KeyScriptError::Fault::NotAByte: return "not a byte (one or two hexadecimal digits)";
    case KeyScriptError::Fault::WaitNumber: return "wait needs a whole number of milliseconds, e.g. wait:500";
    case KeyScriptError::Fault::WaitTooLong: return "wait longer than a day of emulated time";
    case KeyScriptError::Fault::NotAKey: return "not a key name, hexadecimal digits or wait:N";
    }
    return "";
}

const char *frenchReason(KeyScriptError::Fault fault)
{
    switch (fault) {
    case KeyScriptError::Fault::None: return "";
    case KeyScriptError::Fault::NotAByte: return "pas un octet (un ou deux chiffres hexadécimaux)";
    case KeyScriptError::Fault::WaitNumber: return "wait attend un nombre entier de millisecondes, par exemple wait:500";
    case KeyScriptError::Fault::WaitTooLong: return "attente de plus d'un jour de temps émulé";
    case KeyScriptError::Fault::NotAKey:
        return "ni un nom de touche, ni des chiffres hexadécimaux, ni wait:N";
    }
    return "";
}

// A listing line: up to four hexadecimal digits before its first colon,
// with only ASCII blanks around them.
bool isListingLine(TextView code)
{
    const size_t colon = code.find(U':');
    if (colon == TextView::npos)
        return false;
    TextView head = code.substr(0, colon);
    const auto asciiBlank = [](char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!head.empty() && asciiBlank(head.front()))
        head.remove_prefix(1);
    while (!head.empty() && asciiBlank(head.back()))
        head.remove_suffix(1);
    return allHex(head) && head.size() <= 4;
}

} // namespace

std::string KeyScriptItem::name() const
{
    switch (kind) {
    case Kind::Nmi: return "NMI";
    case Kind::Reset: return "Rst";
    case Kind::Wait: return "wait:" + std::to_string(waitCycles / keyscript::cyclesPerMillisecond);
    case Kind::Key: break;
    }
    for (const KeypadKey &key : keypadKeys)
        if (key.row == row && key.bit == bit)
            return key.text[0] ? key.text : "blank";
    return "?";
}

std::string KeyScriptError::message() const
{
    return "line " + std::to_string(line) + ": \"" + token + "\": " + englishReason(fault);
}

std::string KeyScriptError::messageFrench() const
{
    return "ligne " + std::to_string(line) + " : « " + token + " » : " + frenchReason(fault);
}

namespace keyscript {

KeyScript parse(std::string_view text, Options options, int firstLine)
{
    // Some editors start every text file with a byte-order mark: no key.
    text = boundedfile::withoutByteOrderMark(text);
    Reader reader(options);
    if (options.listingLines && looksLikeAssemblerListing(text)) {
        forEachLine(text, firstLine, [&](const Text &line, int number) {
            reader.readAssemblerListingLine(line, number);
            return true;
        });
    } else {
        forEachLine(text, firstLine, [&](const Text &line, int number) { return reader.readLine(line, number); });
    }
    if (!reader.result.ok())
        reader.result.items.clear();
    return reader.result;
}

bool looksLikeListing(std::string_view text)
{
    bool any = false;
    bool all = true;
    forEachLine(text, 1, [&](const Text &line, int) {
        const TextView code = withoutComment(line);
        if (trimmed(code).empty())
            return true;
        all = isListingLine(code);
        any = true;
        return all;
    });
    return any && all;
}

bool looksLikeAssemblerListing(std::string_view text)
{
    // The title (NAM, TTL) heads the listing, followed by a blank line.
    bool any = false;
    bool all = true;
    bool titleAllowed = true;
    bool pendingTitle = false;
    forEachLine(text, 1, [&](const Text &line, int) {
        const bool blank = trimmed(line).empty();  // page breaks (form feeds) included
        if (pendingTitle) {
            pendingTitle = false;
            if (!blank)
                return all = false;
            return true;
        }
        if (blank)
            return true;
        if (readAssemblerListing(line).valid) {
            any = true;
            titleAllowed = false;
            return true;
        }
        if (titleAllowed) {
            titleAllowed = false;
            pendingTitle = true;
            return true;
        }
        return all = false;
    });
    return any && all;
}

} // namespace keyscript
