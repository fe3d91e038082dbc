// CComponent: a chip on the board's address bus.
//
// Every chip says whether it answers at an address (isSelected) and reads or
// writes one byte there. The decode rule is the same for every chip: only the
// address lines set in `mask` are compared, so a chip also answers at every
// mirror image of its window that differs in the ignored lines. The bus asks
// isSelected once per address when it builds its decode table; afterwards it
// calls read/write directly with the full 16-bit address.
#pragma once

#include <cstdint>

class CComponent
{
public:
    explicit CComponent(uint16_t base, uint16_t size) : base(base), size(size), maskedBase(base) {}
    virtual ~CComponent() = default;

    CComponent(const CComponent &) = delete;
    CComponent &operator=(const CComponent &) = delete;

    uint16_t base;
    uint16_t size;
    uint16_t mask = 0xFFFF;

    virtual bool isSelected(uint16_t address) const = 0;
    virtual uint8_t read(uint16_t address) = 0;
    virtual void write(uint16_t address, uint8_t value) = 0;
    virtual bool interruptRequest() const = 0;
    virtual uint8_t *storage() = 0;

    // What a read would return, without a read's side effects: for looking
    // at memory from outside the machine (a debugger's live views), where
    // a read must not consume a key or clear an interrupt flag. Plain
    // memory has none, so by default it is the read itself.
    virtual uint8_t peek(uint16_t address) { return read(address); }

    // Plain memory behind a whole 256-byte page (pageStart's low byte is 0):
    // the page's bytes in address order, which the bus then reads or writes
    // without calling the chip. Null, the default, where every access must
    // go through read/write. The bus asks only for pages whose every address
    // the chip answers, and asks again after each rebuild of its table.
    virtual uint8_t *readPage(uint16_t pageStart)
    {
        (void)pageStart;
        return nullptr;
    }
    virtual uint8_t *writePage(uint16_t pageStart)
    {
        (void)pageStart;
        return nullptr;
    }

    void setMask(uint16_t newMask)
    {
        mask = newMask;
        maskedBase = uint32_t(base & newMask);
    }

protected:
    // The window rule shared by all chips. The end of the window is computed
    // in a wider integer so that a window near 0xFFFF never wraps to cover
    // the bottom of the address space.
    bool inWindow(uint16_t address) const
    {
        const unsigned a = address & mask;
        const unsigned b = base & mask;
        return a >= b && a < b + unsigned(size);
    }

    // Offset of an address inside the window (0 .. size-1 when selected).
    uint16_t offsetOf(uint16_t address) const
    {
        return uint16_t((address & mask) - maskedBase);
    }

    // The page of a chip whose byte at an address is
    // memory[offsetOf(address) & (memorySize - 1)] (memorySize a power of
    // two), when the whole page lands on consecutive bytes: the mask must
    // compare every line of the low byte, and the page must not wrap round
    // the end of the memory.
    uint8_t *linearPage(uint8_t *memory, unsigned memorySize, uint16_t pageStart) const
    {
        if ((mask & 0xFF) != 0xFF)
            return nullptr;
        const unsigned start = offsetOf(pageStart) & (memorySize - 1);
        return start + 256 <= memorySize ? memory + start : nullptr;
    }

private:
    // base AND mask, which every read or write of a memory chip subtracts:
    // kept by the constructor and setMask (base never changes), one
    // operation fewer on each chip access.
    uint32_t maskedBase;
};
