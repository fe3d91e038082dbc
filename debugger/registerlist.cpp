#include "registerlist.h"

#include <cerrno>
#include <cstdlib>

namespace {

using registers6809::Register;

template <Register R>
uint16_t get(const CMC6809Registers &block)
{
    return uint16_t(registers6809::valueIn(block, R));
}

template <Register R>
void set(CMC6809Registers &block, uint16_t value)
{
    registers6809::setIn(block, R, value);
}

template <Register R>
constexpr RegisterDescription row()
{
    return {registers6809::describe(R).name, registers6809::describe(R).hexDigits(), &get<R>, &set<R>};
}

}

const RegisterDescription registerList[registerCount] = {
    row<debuggerOrder[0]>(), row<debuggerOrder[1]>(), row<debuggerOrder[2]>(),
    row<debuggerOrder[3]>(), row<debuggerOrder[4]>(), row<debuggerOrder[5]>(),
    row<debuggerOrder[6]>(), row<debuggerOrder[7]>(), row<debuggerOrder[8]>(),
};

std::string ccFlagText(uint8_t cc)
{
    static const char letters[] = "EFHINZVC";
    std::string text;
    for (int bit = 0; bit < 8; ++bit)
        text += (cc & (0x80 >> bit)) ? letters[bit] : '-';
    return text;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Hexadecimal text with blanks around it, an optional "+" and "0x": the
// debugger's fields have always taken those.
bool parseHex(const std::string &text, unsigned long *value)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end || text[begin] == '-')
        return false;
    const std::string digits = text.substr(begin, end - begin);
    char *stop = nullptr;
    errno = 0;
    *value = std::strtoul(digits.c_str(), &stop, 16);
    return errno != ERANGE && stop != digits.c_str() && *stop == '\0';
}

}

bool setRegisterFromText(CMC6809Registers &registers, int index, const std::string &text)
{
    if (index < 0 || index >= registerCount)
        return false;
    unsigned long value = 0;
    const bool ok = parseHex(text, &value);
    const Register r = debuggerOrder[index];
    const unsigned long limit = (1ul << registers6809::describe(r).bits) - 1;
    if (!ok || value > limit)
        return false;
    registers6809::setIn(registers, r, uint16_t(value));
    return true;
}
