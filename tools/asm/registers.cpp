/*
 * Maps register names to codes: transferRegister folds case itself, while the other two match
 * upper-case names only.
 */
#include "registers.h"

#include "pass.h"

const registers6809::Description *transferRegister(const std::string &name)
{
    return registers6809::fromName(upperCase(name));
}

int stackListBit(const std::string &name, bool userStack)
{
    const registers6809::Description *r = registers6809::fromName(name);
    if (!r)
        return -1;
    // S and U share one list bit, so the stack's own pointer must be caught before stackBits is
    // used.
    return r->id == registers6809::stackPointer(userStack) ? 0 : r->stackBits;
}

int indexRegisterBits(const std::string &name)
{
    if (name == "X") return 0x00;
    if (name == "Y") return 0x20;
    if (name == "U") return 0x40;
    if (name == "S") return 0x60;
    if (name == "PC" || name == "PCR") return -1;
    return -2;
}
