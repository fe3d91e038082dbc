// CMemoryView: the debugger's live hexadecimal view of memory.
//
// Rows of 16 bytes, each "AAAA  hh hh ... hh  cccccccccccccccc": the row's
// address (four upper-case digits), the bytes, then the bytes as
// characters (printable ASCII, a dot otherwise). The view starts at an
// address, or follows a register (its row is kept first); it reads through
// the bus's peek, so looking at the PIA consumes no key.
//
// At every stop the whole address space is copied; a byte that differs from
// that copy is "changed since the last stop" until the next stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBus;
struct CMC6809Registers;

class CMemoryView
{
public:
    static constexpr int bytesPerRow = 16;

    enum class Follow { Address, PC, S, U, X, Y };

    CMemoryView();

    void setRowCount(int rows);
    int rowCount() const { return rows; }

    // Shows memory from the row holding `address`, and stops following a register.
    void showAddress(uint16_t address);
    void follow(Follow what) { following = what; }
    Follow followed() const { return following; }
    uint16_t start() const { return first; }

    // Reads the shown bytes, after moving to the followed register, and
    // marks those that differ from the copy taken at the last stop.
    void refresh(CBus &bus, const CMC6809Registers &registers);
    // The processor stopped (after the view has shown the stop): the next
    // changes are counted from the memory as it is now.
    void markStop(CBus &bus);

    uint8_t byteAt(int row, int column) const { return shown[size_t(row * bytesPerRow + column)]; }
    uint16_t addressAt(int row, int column) const { return uint16_t(first + row * bytesPerRow + column); }
    bool changed(int row, int column) const;
    std::string rowText(int row) const;

    // Writes a byte through the bus and reads it back: false when the
    // memory did not take it (ROM, or nothing at that address).
    static bool write(CBus &bus, uint16_t address, uint8_t value);

private:
    int rows = 16;
    uint16_t first = 0;
    Follow following = Follow::Address;
    std::vector<uint8_t> shown;
    std::vector<bool> differs;
    std::vector<uint8_t> atStop; // the whole address space at the last stop
};
