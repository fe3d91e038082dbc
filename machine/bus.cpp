/*
 * Turns the board's chip list into the lookups behind each bus access. build() asks the chips
 * which addresses they answer and fills the decode table; updateRoutes() then derives chip
 * pointers, page owners and direct byte pointers from it. The list must be set before build(), and
 * the derived arrays go stale if the table or list changes without updateRoutes().
 */
#include "bus.h"

#include "debuglog.h"

#include <algorithm>
#include <cstring>

namespace {

// What answers where no chip does. It has no state, so one serves every bus.
class OpenBus : public CComponent
{
public:
    OpenBus() : CComponent(0, 0) {}
    bool isSelected(uint16_t) const override { return false; }
    uint8_t read(uint16_t) override { return 0xFF; }
    void write(uint16_t address, uint8_t) override
    {
        debuglog::write("Write tentative at address Ox%04x where no component is !", unsigned(address));
    }
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return nullptr; }
};

OpenBus openBus;

}

CBus::CBus()
{
    std::memset(decodeTable, noComponent, sizeof decodeTable);
    updateRoutes();
}

void CBus::updateRoutes()
{
    for (unsigned i = 0; i < 256; ++i)
        routes[i] = i < componentCount && components ? components[i] : &openBus;

    for (unsigned page = 0; page < 256; ++page) {
        const uint8_t *entries = decodeTable + page * 256;
        // One differing entry rules a page out: in page 0xA0 the PIA and noComponent alternate
        // every four addresses, so its accesses stay on the routes.
        const bool whole = std::all_of(entries, entries + 256, [entries](uint8_t e) { return e == entries[0]; });
        pageOwner[page] = whole ? entries[0] : noComponent;
        readPages[page] = nullptr;
        writePages[page] = nullptr;
    }
    for (unsigned i = 0; i < componentCount; ++i)
        updatePages(uint8_t(i));

    if (interposer)
        interposer->interpose(*this);
}

void CBus::updatePages(uint8_t entry)
{
    if (entry == noComponent)
        return;
    CComponent *chip = entry < componentCount && components ? components[entry] : nullptr;
    const bool direct = chip && routes[entry] == chip;
    for (unsigned page = 0; page < 256; ++page) {
        if (pageOwner[page] != entry)
            continue;
        readPages[page] = direct ? chip->readPage(uint16_t(page << 8)) : nullptr;
        writePages[page] = direct ? chip->writePage(uint16_t(page << 8)) : nullptr;
    }
}

void CBus::setInterposer(CBusInterposer *newInterposer)
{
    interposer = newInterposer;
    updateRoutes();
}

void CBus::build()
{
    unsigned count = 0;
    // Stopping at 255 chips keeps the highest index at 254, so none equals noComponent.
    while (components && components[count] && count < noComponent)
        ++count;
    componentCount = uint8_t(count);

    std::memset(decodeTable, noComponent, sizeof decodeTable);

    uint8_t lastFound = noComponent;
    // Wider than 16 bits: a uint16_t would wrap from 0xFFFF to 0 and never leave the loop.
    for (unsigned address = 0; address <= 0xFFFF; ++address) {
        for (unsigned i = 0; i < count; ++i) {
            if (!components[i]->isSelected(uint16_t(address)))
                continue;
            decodeTable[address] = uint8_t(i);
            if (i != lastFound) {
                debuglog::write("Component %x found at location 0x%x", i, address);
                lastFound = uint8_t(i);
            }
        }
    }
    debuglog::write("Number of components : %04x", unsigned(componentCount));
    updateRoutes();
}
