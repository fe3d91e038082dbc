/*
 * Turns typed hexadecimal text into numbers, and numbers into upper-case digits. Going in,
 * digitsOf strips blanks and prefix, isWellFormed checks the digits and parse adds them up under a
 * limit set by the address and byte variants. Output pointers are written only on success. Going
 * out, format and formatAtLeast size a string that write fills.
 */
#include "hexnumber.h"

namespace hexnumber {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks around it.
std::string_view trimmed(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The digits of `text` by the rule: blanks around, then an optional "$" or
// "0x".
std::string_view digitsOf(std::string_view text)
{
    text = trimmed(text);
    // One prefix at most: "$0x1F" keeps its x and is refused as a digit. A bare "$" becomes empty,
    // and a bare "0x" fails on the x.
    if (!text.empty() && text[0] == '$')
        text.remove_prefix(1);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    return text;
}
}

bool isWellFormed(std::string_view text)
{
    const std::string_view digits = digitsOf(text);
    if (digits.empty())
        return false;
    for (char c : digits)
        if (digitValue(c) < 0)
            return false;
    return true;
}

bool parse(std::string_view text, uint32_t limit, uint32_t *value)
{
    if (!isWellFormed(text))
        return false;
    uint64_t result = 0;
    for (char c : digitsOf(text)) {
        result = result * 16 + unsigned(digitValue(c));
        // With a limit of FFFF, "12345" passes at 1234 and is refused at 12345.
        if (result > limit) // also keeps a long run of digits from overflowing
            return false;
    }
    *value = uint32_t(result);
    return true;
}

bool parseAddress(std::string_view text, uint16_t *address)
{
    uint32_t value = 0;
    if (!parse(text, 0xFFFF, &value))
        return false;
    *address = uint16_t(value);
    return true;
}

bool parseByte(std::string_view text, uint8_t *byte)
{
    uint32_t value = 0;
    if (!parse(text, 0xFF, &value))
        return false;
    *byte = uint8_t(value);
    return true;
}

bool parseAddressOrName(std::string_view text, uint16_t *address, std::string *name, AddressWord *kind)
{
    // "12345" fails here as too large, then fails as a name because it starts with a digit.
    if (parseAddress(text, address)) {
        *kind = AddressWord::Number;
        return true;
    }
    const std::string_view word = trimmed(text);
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (word.empty() || !(letter(word[0]) || word[0] == '_' || word[0] == '.'))
        return false;
    for (char c : word)
        if (!(letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$'))
            return false;
    *name = std::string(word);
    *kind = AddressWord::Name;
    return true;
}

char *write(char *out, uint32_t value, int digits)
{
    static const char digitChars[] = "0123456789ABCDEF";
    // Fills from the right, so a value too wide loses its high digits: 0x12345 in four digits
    // gives "2345".
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[i] = digitChars[value & 0xF];
    return out + (digits > 0 ? digits : 0);
}

std::string format(uint32_t value, int digits)
{
    std::string text(size_t(digits > 0 ? digits : 0), '0');
    write(text.data(), value, digits);
    return text;
}

std::string formatAtLeast(uint32_t value, int digits)
{
    // Starts at 1 because zero still takes a digit; 0x12345 adds four more, giving five.
    int needed = 1;
    for (uint32_t rest = value >> 4; rest; rest >>= 4)
        ++needed;
    return format(value, needed > digits ? needed : digits);
}

} // namespace hexnumber
