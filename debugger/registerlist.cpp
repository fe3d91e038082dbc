/*
 * Builds the debugger's register table and edits registers from text. Each row's accessors are
 * template instances bound to one register, so plain function pointers are enough. The table and
 * setRegisterFromText() both follow debuggerOrder, so an index means the same register in each.
 */
#include "registerlist.h"

#include "hexnumber.h"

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

// A register added to debuggerOrder needs a row here too; otherwise its entry is left with null
// pointers.
const RegisterDescription registerList[registerCount] = {
    row<debuggerOrder[0]>(), row<debuggerOrder[1]>(), row<debuggerOrder[2]>(),
    row<debuggerOrder[3]>(), row<debuggerOrder[4]>(), row<debuggerOrder[5]>(),
    row<debuggerOrder[6]>(), row<debuggerOrder[7]>(), row<debuggerOrder[8]>(),
};

std::string ccFlagText(uint8_t cc)
{
    static const char letters[] = "EFHINZVC";
    std::string text;
    // Goes from the top bit down: 84 gives "E----Z--".
    for (int bit = 0; bit < 8; ++bit)
        text += (cc & (0x80 >> bit)) ? letters[bit] : '-';
    return text;
}

bool setRegisterFromText(CMC6809Registers &registers, int index, const std::string &text)
{
    if (index < 0 || index >= registerCount)
        return false;
    const Register r = debuggerOrder[index];
    uint32_t value = 0;
    // The limit follows the width: FF for 8 bits, FFFF for 16. The register is written only after
    // the text has passed.
    if (!hexnumber::parse(text, (1u << registers6809::describe(r).bits) - 1, &value))
        return false;
    registers6809::setIn(registers, r, uint16_t(value));
    return true;
}
