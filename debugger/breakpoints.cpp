#include "breakpoints.h"

#include <algorithm>

int CBreakpoints::find(uint16_t address) const
{
    const auto at = std::lower_bound(entries.begin(), entries.end(), address,
                                     [](const CBreakpoint &b, uint16_t a) { return b.address < a; });
    return at != entries.end() && at->address == address ? int(at - entries.begin()) : -1;
}

bool CBreakpoints::add(uint16_t address)
{
    if (contains(address))
        return false;
    const auto at = std::lower_bound(entries.begin(), entries.end(), address,
                                     [](const CBreakpoint &b, uint16_t a) { return b.address < a; });
    CBreakpoint breakpoint;
    breakpoint.address = address;
    entries.insert(at, breakpoint);
    enabledAt[address] = true;
    ++revision;
    return true;
}

bool CBreakpoints::remove(uint16_t address)
{
    const int i = find(address);
    if (i < 0)
        return false;
    entries.erase(entries.begin() + i);
    enabledAt[address] = false;
    ++revision;
    return true;
}

bool CBreakpoints::toggle(uint16_t address)
{
    if (remove(address))
        return false;
    add(address);
    return true;
}

bool CBreakpoints::setEnabled(uint16_t address, bool enabled)
{
    const int i = find(address);
    if (i < 0)
        return false;
    entries[size_t(i)].enabled = enabled;
    enabledAt[address] = enabled;
    ++revision;
    return true;
}

void CBreakpoints::clear()
{
    entries.clear();
    enabledAt.reset();
    ++revision;
}
