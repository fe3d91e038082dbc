/*
 * Keeps a window of memory bytes and marks those that differ from the copy made at the last stop.
 * refresh() places the window and fills shown and differs; the text and change queries read only
 * these, so they reflect the last refresh. markStop() has to come after the refresh that shows a
 * stop, or that stop's changes would vanish from view.
 */
#include "memoryview.h"

#include "bus.h"
#include "hexnumber.h"
#include "mc6809.h"

namespace {
}

CMemoryView::CMemoryView() : shown(size_t(rows * bytesPerRow)), differs(shown.size()), atStop(65536) {}

void CMemoryView::setRowCount(int newRows)
{
    rows = newRows < 1 ? 1 : newRows;
    // The new rows hold zeros, all unchanged, until the next refresh().
    shown.assign(size_t(rows * bytesPerRow), 0);
    differs.assign(shown.size(), false);
}

void CMemoryView::showAddress(uint16_t address)
{
    following = Follow::Address;
    // Rounds down to a multiple of 16: 1237 becomes 1230.
    first = uint16_t(address & ~(bytesPerRow - 1));
}

void CMemoryView::refresh(CBus &bus, const CMC6809Registers &r)
{
    uint16_t address = first;
    switch (following) {
    case Follow::Address: break;
    case Follow::PC: address = r.PC; break;
    case Follow::S: address = r.S; break;
    case Follow::U: address = r.U; break;
    case Follow::X: address = r.X; break;
    case Follow::Y: address = r.Y; break;
    }
    first = uint16_t(address & ~(bytesPerRow - 1));
    for (size_t i = 0; i < shown.size(); ++i) {
        // The window wraps past the top of memory: after FFFF comes 0000.
        const uint16_t at = uint16_t(first + i);
        shown[i] = bus.peekByte(at);
        differs[i] = shown[i] != atStop[at];
    }
}

void CMemoryView::markStop(CBus &bus)
{
    for (unsigned a = 0; a < 65536; ++a)
        atStop[a] = bus.peekByte(uint16_t(a));
}

bool CMemoryView::changed(int row, int column) const
{
    // Row and column are not checked; they must lie inside the window.
    return differs[size_t(row * bytesPerRow + column)];
}

std::string CMemoryView::rowText(int row) const
{
    std::string text;
    text.reserve(4 + 2 + bytesPerRow * 3 + 1 + bytesPerRow);
    const uint16_t address = addressAt(row, 0);
    char digits[4];
    text.append(digits, hexnumber::write(digits, address, 4));
    text += ' ';
    for (int column = 0; column < bytesPerRow; ++column) {
        text += ' ';
        text.append(digits, hexnumber::write(digits, byteAt(row, column), 2));
    }
    text += "  ";
    for (int column = 0; column < bytesPerRow; ++column) {
        const uint8_t b = byteAt(row, column);
        text += b >= 0x20 && b < 0x7F ? char(b) : '.';
    }
    return text;
}

bool CMemoryView::write(CBus &bus, uint16_t address, uint8_t value)
{
    bus.writeByte(address, value);
    // Compared through a peek, so the check itself does not act as a processor read.
    return bus.peekByte(address) == value;
}
