// CKeyFeeder: gives a key script's presses to the board the way clicks on
// the front panel would.
//
// It presses each key on the board's keypad (CKeypad), as a click does, and
// gives the next one only once the machine has read it, and after a further
// gap of emulated time; the buttons act at once (they drive processor pins)
// and are followed by the same gap. Time is the board's cycle count, 1,000
// cycles a millisecond at the board's nominal 1 MHz.
#pragma once

#include "keyscript.h"

#include <cstdint>
#include <vector>

class CBoard;

// Call service() as often as convenient: after every run-loop iteration for
// exact timing, or once per window tick (the gap and the moment a read is
// seen are then only as fine as the tick). It never runs the processor
// itself.
class CKeyFeeder
{
public:
    static constexpr int64_t defaultGapCycles = 20 * keyscript::cyclesPerMillisecond;

    CKeyFeeder() = default;
    explicit CKeyFeeder(std::vector<KeyScriptItem> items, int64_t gapCycles = defaultGapCycles);

    // Replaces the script and starts again from its first item.
    void start(std::vector<KeyScriptItem> items, int64_t gapCycles = defaultGapCycles);

    // Gives the next item when it is due. Cheap when nothing is due.
    void service(CBoard &board);

    // The earliest cycle count at which service() has something to do when
    // no key is waiting to be read (a run loop may skip calls until then).
    int64_t nextDueCycles() const { return readyAtCycles; }
    bool awaitingRead() const { return waitingForRead; }

    // Stops giving items. A key already given but not yet read stays in the
    // PIA, as a click would.
    void cancel();

    // All items given, the last key read and a last wait over (as seen by
    // the latest service()). A cancelled script counts as finished.
    bool finished() const { return isFinished; }
    bool cancelled() const { return wasCancelled; }

    // Progress: items completed (given and, for a key, read) of the total.
    int completed() const { return int(doneItems); }
    int total() const { return int(items.size()); }
    // The item being given or waited on, or nullptr.
    const KeyScriptItem *current() const;

    // The PIA's count of keypad reads when the script finished: a read after
    // that means the machine is looking for a key again.
    uint64_t keypadReadsAtFinish() const { return readsAtFinish; }

    // Finished, and the machine has read its keypad since then.
    bool machineWaitingAfterScript(const CBoard &board) const;

private:
    void giveNext(CBoard &board);
    void finishIfDone(const CBoard &board);

    std::vector<KeyScriptItem> items;
    int64_t gapCycles = defaultGapCycles;
    size_t nextItem = 0;
    size_t doneItems = 0;
    int64_t readyAtCycles = 0;
    bool waitingForRead = false;
    bool inWait = false;
    bool started = false;
    bool wasCancelled = false;
    bool isFinished = false;
    uint64_t pendingPress = 0; // the keypad's number for the key given last
    uint64_t readsAtFinish = 0;
};
