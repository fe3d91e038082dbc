// CBreakpoints: the debugger's breakpoint list.
//
// Any number of addresses, each enabled or not, each counting how often the
// processor arrived there. The run loop asks after every instruction whether
// the new program counter is an enabled breakpoint, so that question is one
// bit test in a 64 K-bit map; the list itself is only walked when the user
// edits it or a breakpoint is reached.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

struct CBreakpoint
{
    uint16_t address = 0;
    bool enabled = true;
    unsigned hits = 0;
};

class CBreakpoints
{
public:
    // False when the address already has one (the list stays as it is).
    bool add(uint16_t address);
    bool remove(uint16_t address);
    // Adds a breakpoint where there is none, removes it otherwise; returns
    // whether one is there now.
    bool toggle(uint16_t address);
    bool setEnabled(uint16_t address, bool enabled);
    void clear();

    bool contains(uint16_t address) const { return find(address) >= 0; }
    bool isEnabledAt(uint16_t address) const { return enabledAt[address]; }
    bool isEmpty() const { return entries.empty(); }

    // The processor has arrived at `pc`: true, and one more hit counted,
    // when an enabled breakpoint is there.
    bool reached(uint16_t pc)
    {
        if (!enabledAt[pc])
            return false;
        ++entries[size_t(find(pc))].hits;
        ++revision;
        return true;
    }

    // Sorted by address.
    const std::vector<CBreakpoint> &list() const { return entries; }
    int find(uint16_t address) const;

    // Grows with every change, hit counts included: a view redraws the list
    // only when it moved.
    unsigned revision = 0;

private:
    std::vector<CBreakpoint> entries;
    std::bitset<65536> enabledAt;
};
