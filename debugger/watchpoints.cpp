#include "watchpoints.h"

#include <algorithm>
#include <cstring>

// The stand-in for one route of the bus: checks the map, then forwards.
class CWatchpoints::Route : public CComponent
{
public:
    explicit Route(CWatchpoints &owner) : CComponent(0, 0), owner(owner) {}

    bool isSelected(uint16_t address) const override { return chip->isSelected(address); }
    uint8_t read(uint16_t address) override
    {
        // The one real read supplies both the caller's value and the record, since a second read
        // could have effects on the chip.
        const uint8_t value = chip->read(address);
        if (owner.armed && (owner.watched[address] & uint8_t(WatchKind::Read)))
            owner.record(address, WatchKind::Read, value, value);
        return value;
    }
    void write(uint16_t address, uint8_t value) override
    {
        // Recorded before forwarding, while the old value can still be peeked. The new value is
        // the one sent, whether or not the chip keeps it.
        if (owner.armed && (owner.watched[address] & uint8_t(WatchKind::Write)))
            owner.record(address, WatchKind::Write, chip->peek(address), value);
        chip->write(address, value);
    }
    bool interruptRequest() const override { return chip->interruptRequest(); }
    uint8_t *storage() override { return chip->storage(); }
    uint8_t peek(uint16_t address) override { return chip->peek(address); }

    CComponent *chip = nullptr;

private:
    CWatchpoints &owner;
};

CWatchpoints::CWatchpoints() : watched(new uint8_t[65536]())
{
    for (int i = 0; i < 256; ++i)
        routes.push_back(std::make_unique<Route>(*this));
}

CWatchpoints::~CWatchpoints()
{
    attach(nullptr);
}

void CWatchpoints::attach(CBus *newBus)
{
    if (bus == newBus)
        return;
    if (bus)
        bus->setInterposer(nullptr); // the chips come back
    bus = newBus;
    installed = false;
    update();
}

int CWatchpoints::add(uint16_t first, uint16_t last, WatchKind kind)
{
    CWatchpoint watchpoint;
    watchpoint.first = first;
    watchpoint.last = last;
    watchpoint.kind = kind;
    entries.push_back(watchpoint);
    update();
    // The index holds until a watchpoint before it is removed, which shifts the later ones down.
    return int(entries.size()) - 1;
}

void CWatchpoints::remove(int index)
{
    if (index < 0 || size_t(index) >= entries.size())
        return;
    entries.erase(entries.begin() + index);
    // Recorded hits name watchpoints by index; after a removal they would
    // name the wrong one.
    recorded.clear();
    update();
}

void CWatchpoints::setEnabled(int index, bool enabled)
{
    if (index < 0 || size_t(index) >= entries.size())
        return;
    entries[size_t(index)].enabled = enabled;
    update();
}

void CWatchpoints::clear()
{
    entries.clear();
    recorded.clear();
    update();
}

// Rebuilds the map and puts the stand-ins in or takes them out.
void CWatchpoints::update()
{
    ++revision;
    // Rebuilt from nothing because ranges may overlap: clearing just one watchpoint's bits could
    // erase those of another.
    std::memset(watched.get(), 0, 65536);
    bool any = false;
    for (const CWatchpoint &w : entries) {
        if (!w.enabled)
            continue;
        any = true;
        // The end is tested inside the loop because a 16-bit counter can never exceed FFFF. It
        // also lets a range wrap: FFF0 to 000F marks 32 addresses.
        for (uint16_t a = w.first;; ++a) {
            watched[a] |= uint8_t(w.kind);
            if (a == w.last)
                break;
        }
    }
    if (!bus)
        return;
    // A change of ranges alone needs only the new map; the routes are touched when the first
    // watchpoint is enabled or the last one goes.
    if (any != installed) {
        installed = any;
        // The bus refills its routes and, while installed, calls interpose.
        bus->setInterposer(any ? this : nullptr);
    }
}

void CWatchpoints::interpose(CBus &target)
{
    for (int i = 0; i < 256; ++i) {
        Route &route = *routes[size_t(i)];
        route.chip = target.route(uint8_t(i));
        target.setRoute(uint8_t(i), &route);
    }
}

void CWatchpoints::record(uint16_t address, WatchKind access, uint8_t oldValue, uint8_t newValue)
{
    // The map only says that some watchpoint matches, so each is tested again. One access can add
    // several hits, up to hitLimit in the batch.
    for (size_t i = 0; i < entries.size() && recorded.size() < hitLimit; ++i) {
        const CWatchpoint &w = entries[i];
        // With first above last the range wraps, so an address on either side of the gap is
        // inside.
        const bool inside = w.first <= w.last ? address >= w.first && address <= w.last
                                              : address >= w.first || address <= w.last;
        if (!w.enabled || !inside || !(uint8_t(w.kind) & uint8_t(access)))
            continue;
        CWatchHit hit;
        hit.watchpoint = int(i);
        hit.address = address;
        hit.access = access;
        hit.oldValue = oldValue;
        hit.newValue = newValue;
        hit.source = source;
        recorded.push_back(hit);
    }
}

std::vector<CWatchHit> CWatchpoints::takeHits()
{
    std::vector<CWatchHit> hits;
    hits.swap(recorded);
    // A watchpoint's count rises once per batch: a 16-bit write to two watched bytes gives two
    // hits but adds one.
    std::vector<bool> counted(entries.size(), false);
    for (const CWatchHit &hit : hits) {
        if (!counted[size_t(hit.watchpoint)]) {
            counted[size_t(hit.watchpoint)] = true;
            ++entries[size_t(hit.watchpoint)].hits;
        }
    }
    if (!hits.empty())
        ++revision;
    return hits;
}
