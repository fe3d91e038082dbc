/*
 * Produces the rows of a scrollable listing and finds where to start it. Every decode goes through
 * a small private bus whose single component passes reads to the machine bus's peek, so the
 * ordinary instruction decoder can be used without touching the chips' state. Going forward, each
 * instruction's end is the next one's start; going back, many starts are tried and their chains
 * compared. The rows stay in the object until the next build().
 */
#include "listing.h"
#include "hexnumber.h"

#include "breakpoints.h"
#include "bus.h"
#include "component.h"

#include <cstring>

// The disassembler reads with readByte; this bus answers every address with
// the machine bus's peek instead.
class CListing::PeekView : public CComponent
{
public:
    // A zeroed decode table sends every address to component 0, which is this view. The member
    // `list` is initialised before this body runs, so it already holds the view when it is handed
    // to the bus.
    PeekView() : CComponent(0, 0)
    {
        bus.setComponents(list);
        bus.componentCount = 1;
        std::memset(bus.decodeTable, 0, sizeof bus.decodeTable);
        bus.updateRoutes();
    }
    bool isSelected(uint16_t) const override { return true; }
    // Dereferences `source` unchecked, so peekBus() must have set it before anything reads through
    // this bus.
    uint8_t read(uint16_t address) override { return source->peekByte(address); }
    void write(uint16_t, uint8_t) override {}
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return nullptr; }

    // Not owned; it is set anew before each decode, so one listing can serve different buses.
    CBus *source = nullptr;
    CBus bus;

private:
    CComponent *list[2] = {this, nullptr};
};

CListing::CListing() : view(new PeekView) {}
// Defined here because unique_ptr can only delete a PeekView where the class is complete.
CListing::~CListing() = default;

CBus &CListing::peekBus(CBus &bus)
{
    view->source = &bus;
    return view->bus;
}

DecodedInstruction CListing::decode(CBus &bus, uint16_t address)
{
    // The processor's own pages: 10 3F is SWI2 here, as the program runs it.
    return decodeInstruction(peekBus(bus), address, executedOpcodeTable.page);
}

InstructionSource CListing::source(const DecodedInstruction &instruction) const
{
    if (!symbols)
        return sourceText(instruction);
    return sourceText(instruction, symbols);
}

namespace {
// `text` padded with blanks to `width` characters (never cut).
std::string padded(std::string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Without this test, text made only of blanks would make substr() throw, as its start would be
    // npos.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}

// `sourceColumns` is written unconditionally and must not be null.
std::string CListing::formatRow(const DecodedInstruction &instruction, std::string *sourceColumns) const
{
    // Five bytes, the longest instruction, take 5 * 2 digits and 4 blanks, which is the 14
    // characters the column is padded to.
    std::string bytes;
    for (int i = 0; i < instruction.length; ++i)
        bytes += (i ? " " : "") + hexnumber::byte(instruction.bytes[i]);
    const InstructionSource text = source(instruction);
    *sourceColumns = trimmed(padded(text.mnemonic, 5) + " " + text.operand);
    return trimmed(hexnumber::word(instruction.address) + "  " + padded(bytes, 14) + " " + *sourceColumns);
}

std::string CListing::instructionText(CBus &bus, uint16_t address)
{
    std::string text;
    formatRow(decode(bus, address), &text);
    return text;
}

uint16_t CListing::nextAddress(CBus &bus, uint16_t address)
{
    return decode(bus, address).next;
}

uint16_t CListing::topBefore(CBus &bus, uint16_t address, int before)
{
    if (before <= 0)
        return address;
    // The next instruction from each of the bytes before `address`; a chain
    // from a candidate start must land on `address` exactly.
    const int span = before * 4 + 4 < 160 ? before * 4 + 4 : 160;
    // next[n] tells where the instruction starting n bytes before `address` ends, again in bytes
    // before it. Zero is an exact landing and a negative number an overrun: a three-byte
    // instruction starting 2 bytes before gives -1.
    std::vector<int> next(size_t(span) + 1);
    for (int back = 1; back <= span; ++back) {
        const uint16_t start = uint16_t(address - back);
        // The difference is taken in 16 bits, so the length comes out right even when the
        // instruction wraps past 0xFFFF.
        next[size_t(back)] = back - int(uint16_t(nextAddress(bus, start) - start));
    }
    int bestBack = 0;
    int bestCount = 0;
    // Goes from the farthest start inwards and stops at the first chain that is long enough. On
    // equal counts the farther start is kept.
    for (int back = span; back >= 1; --back) {
        int at = back;
        int count = 0;
        while (at > 0) {
            at = next[size_t(at)];
            ++count;
        }
        if (at == 0 && count > bestCount) {
            bestCount = count;
            bestBack = back;
            if (count >= before)
                break;
        }
    }
    // If no chain lands on `address`, bestBack is still 0 and the result is `address` itself.
    uint16_t top = uint16_t(address - bestBack);
    // A chain that is too long loses its first instructions: with 8 found and 5 wanted, the top
    // moves on by 3.
    for (int skip = bestCount - before; skip > 0; --skip)
        top = nextAddress(bus, top);
    return top;
}

void CListing::build(CBus &bus, uint16_t top, int count, uint16_t pc, const CBreakpoints *breakpoints)
{
    lines.clear();
    uint16_t address = top;
    // `count` is in instructions; label rows come on top of it, so there may be more rows than
    // `count`.
    for (int i = 0; i < count; ++i) {
        if (symbols) {
            const std::string name = symbols(address);
            if (!name.empty()) {
                ListingRow label;
                label.kind = ListingRow::Label;
                label.address = address;
                label.text = name + ':';
                lines.push_back(label);
            }
        }
        ListingRow row;
        row.address = address;
        const DecodedInstruction instruction = decode(bus, address);
        row.text = formatRow(instruction, &row.source);
        // Only an instruction's first byte is compared. If `pc` falls inside an instruction as
        // decoded from `top`, no row is marked for it.
        row.isNext = address == pc;
        row.breakpoint = breakpoints && breakpoints->contains(address);
        lines.push_back(row);
        address = instruction.next;
    }
}
