// CDebugSession: what the debugger asks of the machine beyond the trap
// address: breakpoints, watchpoints, "step out" and "run to here", the
// reason of the last stop and the cycles counted since.
//
// The execution control calls beforeInstruction() and afterInstruction()
// around every instruction it lets the processor execute; the second also
// makes the iteration's signal traffic (the board's interrupt poll among
// it) and says whether the processor must stop there and why. Nothing here
// knows about windows: the control stops the run, the views show lastStop.
//
// Watchpoints see every access the processor makes: the instruction's own,
// an SWI's pushes (they are part of the instruction), the pushes and vector
// reads of an IRQ taken right after the instruction (the poll runs inside
// the watch; its accesses are marked as the IRQ entry's), and those of an
// NMI entered through nmi(). The board has no FIRQ source.
//
// Step out runs until the current subroutine (or interrupt handler) has
// returned: it keeps the stack pointer S of the moment it started, and stops
// after the first return instruction (RTS, RTI, PULS with PC) that leaves S
// above it. A call made meanwhile returns to a lower S, and so does an
// interrupt taken meanwhile, so neither ends it.
#pragma once

#include "breakpoints.h"
#include "linemap.h"
#include "watchpoints.h"

#include <cstdint>
#include <string>
#include <vector>

class CBoard;

enum class StopReason { None, Breakpoint, Watchpoint, StepOut, RunTo, LineStep };

struct CStopReport
{
    StopReason reason = StopReason::None;
    uint16_t pc = 0;                 // where the processor stands
    // Where the stop condition was met: the breakpoint, the return's
    // destination, the run-to address. Unlike pc, it does not move when an
    // interrupt is taken right after the instruction.
    uint16_t reachedAddress = 0;
    uint16_t instructionAddress = 0; // the instruction that made it stop (for an NMI: the one it came before)
    std::vector<CWatchHit> hits;     // for a watchpoint: every access of that instruction
};

class CDebugSession
{
public:
    explicit CDebugSession(CBoard &board);
    ~CDebugSession();
    CDebugSession(const CDebugSession &) = delete;
    CDebugSession &operator=(const CDebugSession &) = delete;

    // Starts a step out from the current registers.
    void stepOut();
    // Runs until the program counter reaches `address`.
    void runTo(uint16_t address);
    // Runs until the program counter stands on the first byte of an
    // instruction of another source line (the line map's; code it does not
    // cover, the monitor's for one, runs on). With `over`, a call made from
    // the way (JSR, BSR, LBSR) counts as one step: nothing stops until it has
    // returned, that is until S is back where it was before the call. False,
    // with nothing started, when the map is empty.
    bool stepLine(bool over);
    // Drops a step out, run-to or line step in progress.
    void cancelRun();
    // A step out, run to or line step is in progress: the control runs freely.
    bool isRunning() const { return steppingOut || runningTo || lineStepping; }
    bool isSteppingOut() const { return steppingOut; }

    // Around each executed instruction. `freeRunning` is false for a single
    // step the user asked for: a breakpoint does not count a hit there.
    // afterInstruction makes the board's signal traffic for the iteration
    // (CBoard::afterInstruction), under the watch.
    void beforeInstruction();
    bool afterInstruction(bool freeRunning);
    // The NMI line, under the watch; true when a watchpoint saw the entry.
    bool nmi();

    // The processor leaves a stop (any stop, the trap and the Stop button
    // included): the cycles since the last stop are counted from here, and
    // the reason of that stop is forgotten.
    void resumeFromStop();
    int64_t cyclesSinceStop() const;
    int64_t cyclesSinceReset() const;

    CBreakpoints breakpoints;
    CWatchpoints watchpoints;
    // Which source line wrote each byte: the last program assembled in the
    // application, or none.
    CLineMap lines;
    CStopReport lastStop;

    // What lastStop says, in one line for the user.
    std::string stopText() const;

private:
    void stop(StopReason reason, uint16_t reached);
    bool takeWatchHits();

    CBoard &board;
    uint16_t instructionAddress = 0;
    bool steppingOut = false;
    uint16_t frameS = 0;
    bool returning = false; // the instruction being executed is a return
    bool runningTo = false;
    uint16_t runToAddress = 0;
    int64_t stopCycles = 0;
    bool lineStepping = false;
    bool stepOver = false;
    CLineMap::Location startLine;
    bool insideCall = false; // a line step over is waiting for a call to return
    uint16_t callS = 0;      // S before that call
    bool callingNow = false; // the instruction being executed is a call
};
