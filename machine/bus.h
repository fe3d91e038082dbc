// CBus: the board's address bus.
//
// Every processor access, and every look at memory by the run loop, the
// disassembler and the debugger, goes through here. build() asks each chip,
// for each of the 65,536 addresses, whether it answers, and keeps the owner's
// index in a one-byte-per-address decode table; afterwards an access is one
// table look-up and one virtual call. A later chip in the list wins an address
// that an earlier one also claims. Nothing answering means 0xFF on a read (the
// data lines float high) and a logged, dropped write.
//
// Every access is on the processor's hot path, so the table's entries are
// turned into chips through `routes`, 256 chip pointers filled by
// updateRoutes(): the entries of the list's chips point at them, every other
// entry (0xFF included) at a built-in stand-in for the empty bus that reads
// 0xFF and logs the write. An access is then one look-up in each table and
// the virtual call, with no range check.
//
// Plain memory goes faster still. For each 256-byte page that one chip
// answers whole, the chip may hand over the page's bytes (CComponent::
// readPage/writePage: the RAM both ways, the EPROM for reads); an access
// there is one look-up in the page table and the byte itself, with no call.
// It is the same byte the chip's read or write would reach, so nothing the
// machine does changes. A page keeps going through the chip while its route
// is a stand-in (setRoute), so a stand-in sees every access it stands for.
#pragma once

#include "component.h"

#include <cstdint>

class CBus;

// Something that stands in front of the bus's chips for a while (a debugger
// watching accesses). The bus hands it the routes every time it has filled
// them afresh, so a stand-in survives a rebuild of the board.
class CBusInterposer
{
public:
    virtual ~CBusInterposer() = default;
    virtual void interpose(CBus &bus) = 0;
};

class CBus
{
public:
    static constexpr uint8_t noComponent = 0xFF;

    CBus();

    // The list ends with a null pointer; the bus only refers to it.
    void setComponents(CComponent **list) { components = list; }

    // Counts the chips, fills the decode table, then updates the routes.
    void build();
    // Makes the accesses follow `components` and `componentCount` again;
    // needed only by code that sets those and the decode table by hand.
    void updateRoutes();

    uint8_t readByte(uint16_t address)
    {
        if (const uint8_t *page = readPages[address >> 8])
            return page[address & 0xFF];
        return routes[decodeTable[address]]->read(address);
    }
    void writeByte(uint16_t address, uint8_t value)
    {
        if (uint8_t *page = writePages[address >> 8]) {
            page[address & 0xFF] = value;
            return;
        }
        routes[decodeTable[address]]->write(address, value);
    }
    // A look at an address without the read's side effects (CComponent::peek).
    uint8_t peekByte(uint16_t address) { return routes[decodeTable[address]]->peek(address); }

    // The chip behind each decode-table entry, and a stand-in in its place.
    // Accesses keep their cost: a stand-in is reached exactly as the chip
    // was, so watching costs nothing while nothing is watched.
    CComponent *route(uint8_t entry) const { return routes[entry]; }
    void setRoute(uint8_t entry, CComponent *component)
    {
        routes[entry] = component;
        updatePages(entry);
    }
    // Called with the fresh routes after each updateRoutes(); null for none.
    void setInterposer(CBusInterposer *newInterposer);


    // Big-endian words, high byte first: the order matters for the PIA,
    // whose data reads have side effects.
    uint16_t readWord(uint16_t address)
    {
        const uint8_t high = readByte(address);
        const uint8_t low = readByte(uint16_t(address + 1));
        return uint16_t(high << 8 | low);
    }

    void writeWord(uint16_t address, uint16_t value)
    {
        writeByte(address, uint8_t(value >> 8));
        writeByte(uint16_t(address + 1), uint8_t(value));
    }

    uint8_t decodeTable[65536];
    CComponent **components = nullptr;
    uint8_t componentCount = 0;

private:
    // Asks the chip of every page owned whole by `entry` for its bytes, or
    // sends the page's accesses through the route while that is not the
    // list's own chip.
    void updatePages(uint8_t entry);

    // Entries of the decode table as chips; the stand-in for the empty bus
    // (bus.cpp) fills every entry that names no chip of the list.
    CComponent *routes[256];
    CBusInterposer *interposer = nullptr;

    // By page (address >> 8): the decode-table entry of all of its 256
    // addresses, noComponent where they differ; the bytes reads and writes
    // reach directly, null where they go through the route.
    uint8_t pageOwner[256];
    const uint8_t *readPages[256] = {};
    uint8_t *writePages[256] = {};
};
