// CWatchpoints: stop when the processor reads or writes given bytes.
//
// A watchpoint covers a range of addresses (first to last, inclusive) and
// watches reads, writes or both. While at least one enabled watchpoint
// exists, every route of the bus (the chip behind each decode-table entry)
// is replaced by a stand-in that looks the address up in a 64 KB map of
// watched kinds and then passes the access on to the chip; when the last
// one goes, the chips are put back. So a board with no watchpoint pays
// nothing per access, and one with watchpoints pays one table look-up.
//
// Accesses are only recorded while armed, that is while the processor
// executes an instruction or enters an interrupt (each hit says which): the
// debugger's own looks at memory never trigger one. A recorded access keeps its address, its
// kind and the byte before and after (for a read, the byte read, twice).
// The old byte of a write comes from the chip's peek, so watching a PIA
// register does not consume a key.
#pragma once

#include "bus.h"
#include "component.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class WatchKind : uint8_t { Read = 1, Write = 2, Access = 3 };

// What the processor was doing when it made the access: an instruction
// (an SWI's pushes included) or the entry of an interrupt taken outside one.
enum class WatchSource : uint8_t { Instruction, IrqEntry, NmiEntry };

struct CWatchpoint
{
    uint16_t first = 0;
    uint16_t last = 0;
    WatchKind kind = WatchKind::Write;
    bool enabled = true;
    unsigned hits = 0; // instructions that touched the range
};

struct CWatchHit
{
    int watchpoint = 0;  // index in the list
    uint16_t address = 0;
    WatchKind access = WatchKind::Write; // Read or Write
    uint8_t oldValue = 0;
    uint8_t newValue = 0;
    WatchSource source = WatchSource::Instruction;
};

class CWatchpoints : private CBusInterposer
{
public:
    // At most this many accesses are kept between two takeHits().
    static constexpr size_t hitLimit = 64;

    CWatchpoints();
    ~CWatchpoints() override;
    CWatchpoints(const CWatchpoints &) = delete;
    CWatchpoints &operator=(const CWatchpoints &) = delete;

    // The bus to watch (null to let go of it).
    void attach(CBus *bus);

    // A range whose last address is below its first wraps past 0xFFFF.
    int add(uint16_t first, uint16_t last, WatchKind kind);
    void remove(int index);
    void setEnabled(int index, bool enabled);
    void clear();
    const std::vector<CWatchpoint> &list() const { return entries; }
    bool isActive() const { return installed; }

    // Accesses made from now on are recorded as made by `by`.
    void arm(WatchSource by = WatchSource::Instruction)
    {
        armed = true;
        source = by;
    }
    void disarm() { armed = false; }

    bool hasHits() const { return !recorded.empty(); }
    // The accesses recorded since the last call, oldest first; each
    // watchpoint among them counts one hit.
    std::vector<CWatchHit> takeHits();

    unsigned revision = 0;

private:
    class Route;

    void interpose(CBus &bus) override;
    void update();
    void record(uint16_t address, WatchKind access, uint8_t oldValue, uint8_t newValue);

    CBus *bus = nullptr;
    std::vector<CWatchpoint> entries;
    std::vector<CWatchHit> recorded;
    std::unique_ptr<uint8_t[]> watched; // WatchKind bits per address, enabled entries only
    std::vector<std::unique_ptr<Route>> routes;
    bool installed = false;
    bool armed = false;
    WatchSource source = WatchSource::Instruction;
};
