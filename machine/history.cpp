#include "history.h"

#include "debuglog.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The PIA's state as bytes, in one fixed order: what a snapshot keeps and
// gives back.
template <typename Pia, typename Bytes> void eachPiaByte(Pia &pia, Bytes &&each)
{
    for (auto &row : pia.keyRow)
        each(row);
    for (auto &latch : pia.digit)
        each(latch);
    each(pia.digitWritten);
    each(pia.ora);
    each(pia.ddra);
    each(pia.cra);
    each(pia.orb);
    each(pia.ddrb);
    each(pia.crb);
    each(pia.inputA);
    each(pia.inputB);
    each(pia.outA);
    each(pia.outB);
    each(pia.ca1);
    each(pia.ca2);
    each(pia.cb1);
    each(pia.cb2);
    each(pia.ca2Out);
    each(pia.cb2Out);
    each(pia.irqA);
    each(pia.irqB);
}

// An access-watching stand-in for one decode-table entry, passing every
// access on to the route it replaces.
class AccessWatch : public CComponent
{
public:
    AccessWatch(CComponent *inner, std::function<void(uint16_t)> written, std::function<void(uint16_t)> read)
        : CComponent(inner->base, inner->size), inner(inner), written(std::move(written)), readFrom(std::move(read))
    {
    }
    bool isSelected(uint16_t address) const override { return inner->isSelected(address); }
    uint8_t read(uint16_t address) override
    {
        if (readFrom)
            readFrom(address);
        return inner->read(address);
    }
    uint8_t peek(uint16_t address) override { return inner->peek(address); }
    void write(uint16_t address, uint8_t value) override
    {
        if (written)
            written(address);
        inner->write(address, value);
    }
    bool interruptRequest() const override { return inner->interruptRequest(); }
    uint8_t *storage() override { return inner->storage(); }

private:
    CComponent *inner;
    std::function<void(uint16_t)> written;
    std::function<void(uint16_t)> readFrom;
};

}

struct CHistory::Snapshot
{
    int64_t position = 0;
    bool input = false; // taken after an outside change, re-applied on the way forward
    MachineState state;
    size_t bytes = 0;   // what it adds to the history's memory
};

bool CHistory::MachineState::sameMachine(const MachineState &other) const
{
    const CMC6809Registers &a = registers, &b = other.registers;
    const bool sameRegisters = a.A == b.A && a.B == b.B && a.DP == b.DP && a.CC == b.CC && a.X == b.X &&
                               a.Y == b.Y && a.U == b.U && a.S == b.S && a.PC == b.PC;
    return sameRegisters && std::memcmp(ram, other.ram, sizeof ram) == 0 &&
           std::memcmp(pia, other.pia, sizeof pia) == 0 && keypadReads == other.keypadReads &&
           cassette.playing == other.cassette.playing && cassette.recording == other.cassette.recording &&
           cassette.level == other.cassette.level && cassette.holdCycles == other.cassette.holdCycles &&
           cassette.lastEventCycles == other.cassette.lastEventCycles &&
           cassette.progressPercent() == other.cassette.progressPercent() &&
           cassette.text() == other.cassette.text() && totalCycles == other.totalCycles &&
           lastTapeOut == other.lastTapeOut;
}

void CHistory::capture(const CBoard &board, MachineState &state)
{
    const CMC6809Registers &r = *const_cast<CBoard &>(board).cpu.registers();
    // The value registers only: the block's pointer tables point into the
    // processor itself and never change.
    state.registers.A = r.A;
    state.registers.B = r.B;
    state.registers.directAddress = r.directAddress;
    state.registers.CC = r.CC;
    state.registers.ccSpare = r.ccSpare;
    state.registers.X = r.X;
    state.registers.Y = r.Y;
    state.registers.U = r.U;
    state.registers.S = r.S;
    state.registers.PC = r.PC;
    state.registers.operand = r.operand;
    state.registers.scratch = r.scratch;
    std::memcpy(state.ram, board.ram->storage(), sizeof state.ram);
    size_t i = 0;
    eachPiaByte(*board.pia, [&](uint8_t value) { state.pia[i++] = value; });
    state.keypadReads = board.pia->keypadReads;
    CBoard *owner = state.cassette.owner;
    state.cassette = board.cassette;
    state.cassette.owner = owner;
    state.totalCycles = board.totalCycles;
    state.resetCycles = board.resetCycles;
    state.illegalRestartCycles = board.illegalRestartCycles;
    state.lastTapeOut = board.lastTapeOut;
    state.processorHeld = board.processorHeld;
    state.heldAddress = board.heldAddress;
}

void CHistory::restore(CBoard &board, const MachineState &state)
{
    CMC6809Registers &r = *board.cpu.registers();
    r.A = state.registers.A;
    r.B = state.registers.B;
    r.directAddress = state.registers.directAddress;
    r.CC = state.registers.CC;
    r.ccSpare = state.registers.ccSpare;
    r.X = state.registers.X;
    r.Y = state.registers.Y;
    r.U = state.registers.U;
    r.S = state.registers.S;
    r.PC = state.registers.PC;
    r.operand = state.registers.operand;
    r.scratch = state.registers.scratch;
    std::memcpy(board.ram->storage(), state.ram, sizeof state.ram);
    size_t i = 0;
    eachPiaByte(*board.pia, [&](uint8_t &value) { value = state.pia[i++]; });
    board.pia->keypadReads = state.keypadReads;
    CBoard *owner = board.cassette.owner;
    board.cassette = state.cassette;
    board.cassette.owner = owner;
    board.totalCycles = state.totalCycles;
    board.resetCycles = state.resetCycles;
    board.illegalRestartCycles = state.illegalRestartCycles;
    board.lastTapeOut = state.lastTapeOut;
    board.processorHeld = state.processorHeld;
    board.heldAddress = state.heldAddress;
    board.signalsChanged();
}

CHistory::CHistory(CBoard &board, size_t byteLimit) : board(board), limit(byteLimit)
{
    board.setRecorder(this);
    takeSnapshot(false);
    scheduleNext();
}

CHistory::~CHistory()
{
    if (logMuted)
        debuglog::unmute();
    if (board.historyRecorder() == this)
        board.setRecorder(nullptr);
}

int64_t CHistory::oldest() const { return snapshots.empty() ? position : snapshots.front()->position; }

int64_t CHistory::oldestCycles() const
{
    return snapshots.empty() ? board.totalCycles : snapshots.front()->state.totalCycles;
}

void CHistory::setByteLimit(size_t bytes)
{
    limit = bytes;
    while (usedBytes > limit && snapshots.size() > 1)
        dropOldest();
}

void CHistory::takeSnapshot(bool input)
{
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->position = position;
    snapshot->input = input;
    capture(board, snapshot->state);
    // A tape's text is shared between snapshots until the tape changes; it
    // is counted where it first appears.
    const std::string *text = snapshot->state.cassette.sharedText();
    const bool sharedText = !snapshots.empty() && snapshots.back()->state.cassette.sharedText() == text;
    snapshot->bytes = sizeof(Snapshot) + (sharedText ? 0 : text->size());
    usedBytes += snapshot->bytes;
    snapshots.push_back(std::move(snapshot));
    while (usedBytes > limit && snapshots.size() > 1)
        dropOldest();
}

void CHistory::dropOldest()
{
    usedBytes -= snapshots.front()->bytes;
    snapshots.pop_front();
    // The next one now carries the tape text it shared with the dropped one.
    Snapshot &first = *snapshots.front();
    const size_t alone = sizeof(Snapshot) + first.state.cassette.textBytes();
    usedBytes += alone - first.bytes;
    first.bytes = alone;
}

// nextEvent: the position at which positionReached has work (a periodic
// snapshot while recording; the next recorded snapshot on the way forward
// through the past).
void CHistory::scheduleNext()
{
    if (!pastMode) {
        const int64_t last = snapshots.empty() ? position : snapshots.back()->position;
        nextEvent = std::max(position + 1, last + snapshotInterval);
        return;
    }
    nextEvent = newestPosition;
    const size_t index = lastSnapshotAtOrBefore(position);
    for (size_t i = index + 1; i < snapshots.size(); ++i) {
        if (snapshots[i]->position > position) {
            nextEvent = snapshots[i]->position;
            break;
        }
    }
}

void CHistory::positionReached()
{
    if (!pastMode) {
        takeSnapshot(false);
    } else {
        applyInputsAt(position);
        // Caught up with the newest: recording goes on from here.
        if (position >= newestPosition)
            setPast(false);
    }
    scheduleNext();
}

void CHistory::setPast(bool past)
{
    pastMode = past;
    updateLogMute();
}

void CHistory::updateLogMute()
{
    const bool mute = pastMode || replayDepth > 0;
    if (mute == logMuted)
        return;
    logMuted = mute;
    if (mute)
        debuglog::mute();
    else
        debuglog::unmute();
}

void CHistory::markNewest()
{
    if (pastMode)
        return;
    newestPosition = position;
    newestTotalCycles = board.totalCycles;
}

// On the way forward through recorded positions: the inputs that came at
// this position are given again (the latest snapshot there holds them).
void CHistory::applyInputsAt(int64_t at)
{
    const size_t index = lastSnapshotAtOrBefore(at);
    const Snapshot &snapshot = *snapshots[index];
    if (snapshot.position == at && snapshot.input) {
        ++replayDepth;
        restore(board, snapshot.state);
        --replayDepth;
    }
}

void CHistory::inputChanged()
{
    if (replayDepth > 0)
        return;
    if (pastMode)
        dropFuture();
    takeSnapshot(true);
    scheduleNext();
}

void CHistory::chipsReplaced()
{
    snapshots.clear();
    usedBytes = 0;
    setPast(false);
    // The new chips are not ready yet (the ROM is loaded and the processor
    // reset after this); the reset that ends the assembly records them.
    scheduleNext();
}

void CHistory::dropFuture()
{
    while (snapshots.size() > 1 && snapshots.back()->position > position) {
        usedBytes -= snapshots.back()->bytes;
        snapshots.pop_back();
    }
    setPast(false);
    // The state here becomes a snapshot of its own, so the way back from
    // the new future starts from what the machine really is.
    takeSnapshot(false);
    scheduleNext();
}

size_t CHistory::lastSnapshotAtOrBefore(int64_t at) const
{
    // Positions never decrease along the deque; among equal positions the
    // latest snapshot holds the inputs given there.
    auto it = std::upper_bound(snapshots.begin(), snapshots.end(), at,
                               [](int64_t value, const std::unique_ptr<Snapshot> &s) { return value < s->position; });
    return it == snapshots.begin() ? 0 : size_t(it - snapshots.begin()) - 1;
}

void CHistory::restoreSnapshot(size_t index)
{
    const Snapshot &snapshot = *snapshots[index];
    ++replayDepth;
    restore(board, snapshot.state);
    --replayDepth;
    position = snapshot.position;
    scheduleNext();
}

// Runs the machine from the current position to `target` (not beyond the
// newest), as the board runs it, re-applying the recorded inputs.
void CHistory::runTo(int64_t target)
{
    ++replayDepth;
    while (position < target)
        board.iterate();
    --replayDepth;
}

int64_t CHistory::goTo(int64_t target)
{
    if (snapshots.empty())
        return position;
    markNewest();
    target = std::max(oldest(), std::min(target, newestPosition));
    setPast(true);
    if (target < position || lastSnapshotAtOrBefore(target) != lastSnapshotAtOrBefore(position))
        restoreSnapshot(lastSnapshotAtOrBefore(target));
    runTo(target);
    setPast(position < newestPosition);
    scheduleNext();
    return position;
}

int64_t CHistory::findLast(int64_t before, const Search &search)
{
    if (snapshots.empty())
        return -1;
    markNewest();
    const int64_t home = position;
    before = std::min(before, newestPosition);
    setPast(true);
    int64_t found = -1;
    // Interval by interval, newest first: restore its snapshot, run it to
    // its end (or to `before`) and keep its last hit.
    size_t index = lastSnapshotAtOrBefore(before);
    ++replayDepth;
    while (found < 0) {
        const int64_t start = snapshots[index]->position;
        const int64_t end = index + 1 < snapshots.size() ? std::min(before, snapshots[index + 1]->position) : before;
        setPast(true);
        restoreSnapshot(index);
        ++replayDepth;
        if (start < before && search.stopHere && search.stopHere(board))
            found = start;
        bool accessHit = false;
        std::unique_ptr<AccessWatch> watches[256];
        const bool watching = search.writeHits || search.readHits;
        if (watching) {
            std::function<void(uint16_t)> written, read;
            if (search.writeHits)
                written = [&](uint16_t address) {
                    if (search.writeHits(address))
                        accessHit = true;
                };
            if (search.readHits)
                read = [&](uint16_t address) {
                    if (search.readHits(address))
                        accessHit = true;
                };
            for (unsigned entry = 0; entry < board.bus.componentCount; ++entry) {
                watches[entry] = std::make_unique<AccessWatch>(board.bus.route(uint8_t(entry)), written, read);
                board.bus.setRoute(uint8_t(entry), watches[entry].get());
            }
        }
        const int64_t lastAccessHit = search.accessesAtBefore ? before : before - 1;
        while (position < end) {
            accessHit = false;
            board.iterate();
            if (accessHit && position <= lastAccessHit)
                found = position;
            else if (position < before && search.stopHere && search.stopHere(board))
                found = position;
        }
        // The chips' own routes back, and any debugger's stand-ins with them.
        if (watching)
            board.bus.updateRoutes();
        --replayDepth;
        if (found >= 0 || index == 0)
            break;
        --index;
        before = std::min(before, snapshots[index + 1]->position);
    }
    --replayDepth;
    // Back where the search started (an interval that reached the newest
    // position ended the past; the machine is in it again). The machine
    // holds an earlier snapshot's state now, which may share its position
    // with later ones (inputs): the way back starts from the right one.
    setPast(true);
    restoreSnapshot(lastSnapshotAtOrBefore(home));
    goTo(home);
    return found;
}

int64_t CHistory::lastWriteTo(uint16_t first, uint16_t last)
{
    // Every bus address that reaches one of the bytes: the same chip, the
    // same byte once its mirror bits are masked off.
    auto key = [this](uint16_t address) -> int32_t {
        const uint8_t entry = board.bus.decodeTable[address];
        if (entry == CBus::noComponent)
            return -1;
        const CComponent *chip = entry < 4 ? board.components[entry] : nullptr;
        const uint16_t mask = chip ? chip->mask : 0xFFFF;
        return int32_t(entry) << 16 | (address & mask);
    };
    std::vector<int32_t> wanted;
    for (uint16_t address = first;; ++address) {
        const int32_t k = key(address);
        if (k >= 0)
            wanted.push_back(k);
        if (address == last)
            break;
    }
    if (wanted.empty())
        return -1;
    std::sort(wanted.begin(), wanted.end());
    std::vector<bool> hits(0x10000);
    for (unsigned address = 0; address < 0x10000; ++address) {
        const int32_t k = key(uint16_t(address));
        hits[address] = k >= 0 && std::binary_search(wanted.begin(), wanted.end(), k);
    }
    Search search;
    search.writeHits = [&](uint16_t written) { return bool(hits[written]); };
    const int64_t after = findLast(position, search);
    // The hit is the position the writing instruction led to; the debugger
    // shows the instruction itself, about to execute.
    return after < 0 ? -1 : after - 1;
}
