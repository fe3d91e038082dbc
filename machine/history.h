// CHistory: the machine's past, kept while it runs, so that the debugger can
// step backwards and go to any earlier instruction.
//
// The board's whole state is small: 2 KB of RAM, the processor's registers,
// the PIA's registers and latches, the cassette and a few counters. The
// history keeps a copy of it (a snapshot) every `snapshotInterval`
// instructions, and one more each time something from outside the machine
// changes it between two instructions (a key press, a tape started or
// stopped, NMI, Rst, a cleared RAM, an edit in the debugger): those are the
// machine's inputs. Between two snapshots the machine is deterministic, so
// any earlier instruction boundary is reached by restoring the snapshot
// before it and running the instructions in between again, the recorded
// inputs re-applied where they happened. Going back one instruction costs
// at most one interval of re-execution; recording costs one counter per
// instruction and a 2 KB copy every interval.
//
// Positions count executed instructions (an iteration whose processor is
// held is not one): position p is the state after the p-th instruction and
// the signals after it (an interrupt entered there included), the state the
// debugger shows before the next one. The oldest snapshots are dropped first
// once the copies take more than the byte limit.
//
// When the machine is at an earlier position, running it forward re-applies
// the recorded inputs at their positions, so it gives the same future. A new
// input there (inputChanged) drops the recorded future first: that is the
// caller's moment to ask the user (futureCycles tells how long it is).
//
// While no history is attached the board pays nothing for it; while one is,
// the board counts every executed instruction in its signal look
// (CBoard::afterInstruction) and calls positionReached at the positions
// where the history has work.
#pragma once

#include "board.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class CHistory : public CHistoryRecorder
{
public:
    static constexpr size_t defaultByteLimit = size_t(64) << 20;
    static constexpr int64_t snapshotInterval = 4096;

    // Attaches itself to the board and takes the first snapshot at
    // position 0; detaches on destruction.
    explicit CHistory(CBoard &board, size_t byteLimit = defaultByteLimit);
    ~CHistory() override;
    CHistory(const CHistory &) = delete;
    CHistory &operator=(const CHistory &) = delete;

    // Where the machine is, and the span the history holds.
    int64_t current() const { return position; }
    int64_t oldest() const;
    int64_t newest() const { return pastMode ? newestPosition : position; }
    bool inPast() const { return pastMode; }
    // Cycle counts at the oldest and newest positions, and the machine time
    // that going back to the current position and starting again from
    // there would drop.
    int64_t oldestCycles() const;
    int64_t newestCycles() const { return pastMode ? newestTotalCycles : board.totalCycles; }
    int64_t futureCycles() const { return pastMode ? newestTotalCycles - board.totalCycles : 0; }

    // Moves the machine to a recorded position (clamped to the span).
    // Returns the position reached.
    int64_t goTo(int64_t target);
    int64_t back(int64_t instructions) { return goTo(position - instructions); }
    int64_t forward(int64_t instructions) { return goTo(position + instructions); }

    // The latest position before `before` at which `stopHere` holds, looked
    // for from the newest interval backwards; -1 when none. `stopHere` sees
    // the board at each position; `writeHits` and `readHits` (when given)
    // are told of every bus write or read of each instruction (with the
    // interrupt entry after it), and return whether the position the
    // instruction leads to counts as a hit. That position may be `before`
    // itself (the instruction that led there) unless `accessesAtBefore` is
    // false. The machine is left where it was.
    struct Search
    {
        std::function<bool(const CBoard &)> stopHere;
        std::function<bool(uint16_t address)> writeHits;
        std::function<bool(uint16_t address)> readHits;
        bool accessesAtBefore = true;
    };
    int64_t findLast(int64_t before, const Search &search);

    // The position just before the instruction (with the interrupt entry
    // that followed it) that last wrote the byte at `address` (or any byte
    // from `first` to `last`, wrapping past FFFF) before the current
    // position; -1 when the history holds none. A write reaches the same
    // byte through any of the chip's mirror addresses.
    int64_t lastWriteTo(uint16_t address) { return lastWriteTo(address, address); }
    int64_t lastWriteTo(uint16_t first, uint16_t last);

    // Drops every position after the current one: the machine goes on from
    // here as the newest.
    void dropFuture();

    // Memory held by the snapshots, and its limit (the oldest go first).
    size_t bytesUsed() const { return usedBytes; }
    size_t byteLimit() const { return limit; }
    void setByteLimit(size_t bytes);
    size_t snapshotCount() const { return snapshots.size(); }

    // Whether the machine is being moved by the history itself (restored,
    // re-run): a face's illegal-instruction handler shows nothing then.
    bool replaying() const { return replayDepth > 0; }

    // CHistoryRecorder
    void positionReached() override;
    void inputChanged() override;
    void chipsReplaced() override;

    // The state a snapshot keeps, public for the tests that compare runs.
    struct MachineState;
    static void capture(const CBoard &board, MachineState &state);
    static void restore(CBoard &board, const MachineState &state);

private:
    struct Snapshot;

    void takeSnapshot(bool input);
    void dropOldest();
    void scheduleNext();
    void applyInputsAt(int64_t at);
    size_t lastSnapshotAtOrBefore(int64_t at) const;
    void restoreSnapshot(size_t index);
    void runTo(int64_t target);
    void markNewest();
    void setPast(bool past);
    void updateLogMute();

    CBoard &board;
    size_t limit;
    size_t usedBytes = 0;
    std::deque<std::unique_ptr<Snapshot>> snapshots;
    // While the machine stands at an earlier position (pastMode), the
    // newest one recorded and its cycle count; otherwise the machine is
    // the newest.
    bool pastMode = false;
    int64_t newestPosition = 0;
    int64_t newestTotalCycles = 0;
    int replayDepth = 0;
    // The debug log is muted while the machine runs through recorded time:
    // those instructions wrote their lines when they first ran.
    bool logMuted = false;
};

struct CHistory::MachineState
{
    CMC6809Registers registers{};
    uint8_t ram[CRAM6116::memorySize] = {};
    // The PIA: registers, lines, latches and keypad rows.
    uint8_t pia[40] = {};
    uint64_t keypadReads = 0;
    CCassette cassette;
    int64_t totalCycles = 0;
    int64_t resetCycles = 0;
    int64_t illegalRestartCycles = -1;
    uint8_t lastTapeOut = 0;
    bool processorHeld = false;
    uint16_t heldAddress = 0;

    // The machine's own state alike (the bookkeeping of a processor hold
    // aside, which belongs to how a face treats illegal instructions).
    bool sameMachine(const MachineState &other) const;
};
