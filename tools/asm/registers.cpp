#include "registers.h"

#include "pass.h"

#include <map>

int transferRegisterCode(const std::string &name)
{
    static const std::map<std::string, int> codes = {
        {"D", 0}, {"X", 1}, {"Y", 2}, {"U", 3}, {"S", 4}, {"PC", 5},
        {"A", 8}, {"B", 9}, {"CC", 10}, {"DP", 11},
    };
    const auto it = codes.find(upperCase(name));
    return it == codes.end() ? -1 : it->second;
}

int stackListBit(const std::string &name, bool userStack)
{
    // PSHS/PULS push U at the bit PSHU/PULU use for S.
    const char *otherStack = userStack ? "S" : "U";
    if (name == "CC") return 0x01;
    if (name == "A") return 0x02;
    if (name == "B") return 0x04;
    if (name == "D") return 0x06;
    if (name == "DP") return 0x08;
    if (name == "X") return 0x10;
    if (name == "Y") return 0x20;
    if (name == otherStack) return 0x40;
    if (name == "PC") return 0x80;
    if (name == "S" || name == "U") return 0;
    return -1;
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
