// CRunLoop: the tick that paces the board, without any window.
//
// A periodic timer (the window's, every 4 ms) calls tick(). A tick runs ten
// batches; a batch repeats the board's iteration (one instruction and the
// signal traffic after it) until its cycles reach the budget. The instruction
// that crosses the budget completes; what it runs over is not carried into
// the next batch. While the debugger is visible, each iteration's execution
// goes through the debugger control, which may hold the processor.
//
// After the batches, one piece of periodic work chosen by a phase counter
// that cycles through twenty values:
//   phase 1   the window refreshes its display (refreshDisplay)
//   phase 10  the budget is recomputed, with the debugger's visibility asked
//             of the window (debuggerVisible)
//   phase 15  a cassette recording quiet for more than 10,000 cycles is
//             reported (recordingEnded: the window asks whether to save it)
// and, once more than a second has passed, the measured rate in kHz is
// reported (frequencyMeasured).
//
// The first ten ticks run with a budget of 100 cycles per batch; from the
// first phase-10 tick on it is 400 (a nominal 1 MHz), 40 with the debugger up.
// The speed factor scales the budget (200 runs the board at 2 MHz); a new
// speed takes effect at once. At the maximum speed a tick goes on with more
// batches of the nominal budget for as long as its work stays within
// maximumTickWorkNanoseconds, so the window keeps answering. Time on the
// cassette line is counted in emulated cycles, so a tape saved at any speed
// plays back at any other.
//
// A tick never re-enters itself: a modal box opened inside a tick (an illegal
// instruction, the cassette question) runs an event loop in which the timer
// keeps firing, and the machine must stand still until it closes.
#pragma once

#include "stopwatch.h"

#include <cstdint>
#include <functional>

class CBoard;
class CDebugControl;

class CRunLoop
{
public:
    static constexpr int tickMilliseconds = 4;
    static constexpr int batchesPerTick = 10;
    static constexpr int phaseCount = 20;
    static constexpr int displayPhase = 1;
    static constexpr int budgetPhase = 10;
    static constexpr int tapePhase = 15;
    static constexpr int64_t nominalHertz = 1000000;

    // Speed factors offered to the user (100: the board's own 1 MHz), and
    // the one that means "as fast as the host allows".
    static constexpr int speedChoices[] = {100, 200, 500, 1000};
    static constexpr int maximumSpeed = 0;
    static bool isSpeedChoice(int factor);
    // A tick at the maximum speed stops adding batches once its work has
    // taken as long as a tick lasts: the timer then fires again at once, the
    // host's processor is kept busy, and the display, the keys and the window
    // keep their usual pace.
    static constexpr int64_t maximumTickWorkNanoseconds = tickMilliseconds * 1000000;

    // The board is driven; the debugger control is consulted while the
    // debugger is visible (none: the board always runs freely).
    explicit CRunLoop(CBoard &board, CDebugControl *debugControl = nullptr);

    void tick();

    // A speed factor from speedChoices or maximumSpeed; the budget follows at
    // once.
    void setSpeed(int factor);

    // The cycles of one batch at a speed factor (100: the nominal frequency)
    // for a processor of the given frequency. Tracing every instruction is
    // slow, so with the debugger up a batch runs a tenth of the cycles.
    static int cycleBudgetFor(int speed, bool debuggerVisible, int64_t frequencyHertz = nominalHertz);

    // What the tick asks of the window; an empty hook is skipped (a
    // debugger that is never visible).
    std::function<void()> refreshDisplay;
    std::function<bool()> debuggerVisible;
    std::function<void()> recordingEnded;
    std::function<void(int64_t kiloHertz)> frequencyMeasured;
    // The clock a tick at the maximum speed measures its work with, in
    // nanoseconds; empty: a monotonic clock of the host.
    std::function<int64_t()> workClock;

    CBoard &board;
    CDebugControl *debugControl;

    int speed = 100;       // speed factor: 100 runs the board at its nominal frequency, maximumSpeed as fast as it goes
    int cycleBudget = 100; // cycles per batch, chosen at every phase-10 tick
    int phase = 0;         // 0..19
    bool debugVisible = false; // the debugger, as seen at the last phase-10 tick
    int64_t lastSpeedCycles = 0;
    CStopwatch speedClock; // started by the constructor

private:
    void runBatch();
    int64_t workNanoseconds() const;
    void phaseWork();
    void measureFrequency();

    bool tickRunning = false;
    CStopwatch tickClock; // the default work clock
};
