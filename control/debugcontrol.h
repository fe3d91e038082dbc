// CDebugControl: what the debugger lets the processor do, without any window.
//
// While the debugger is up, every iteration of the run loop goes through
// iterate() instead of a plain processor step. The control holds:
//   - the mode the user picked: Run, Stop, StepByStep or Skip S/P;
//   - whether the Stop button is being held down at this moment;
//   - the trap address (the PC at which a free run stops);
//   - a pending Start click (one single step, kept until a step mode takes it);
//   - the Skip S/P bookkeeping: the return address of the call about to
//     execute (pending) and the one a skip runs to (skipAddress);
//   - whether it holds the processor now (stopped).
//
// The decision for one iteration, in this order (a later test is not made once
// an earlier one succeeds):
//   1. Stop held down: hold.
//   2. Run mode (Run, or Skip S/P with a skip in progress): execute.
//      A Start click taken by a step mode: execute.
//      Already holding: hold.
//      Otherwise execute (the first iteration after leaving Run still runs).
//   3. After an executed instruction, a PC equal to the trap address holds the
//      processor and, unless in Skip S/P, selects Stop.
//   4. A step mode holds after every iteration, so each Start click executes
//      exactly one instruction.
// A held iteration counts 10 cycles against its batch and nothing against the
// board's running total, which keeps a held batch short.
//
// The window maps its buttons onto the setters and repaints the Stop button
// when modeChanged reports that the control selected Stop itself. The views
// plug in through afterStep (called after every executed instruction) and
// feed back the Skip S/P bookkeeping through skipBookkeeping, since only the
// disassembly knows whether the next instruction is a call.
#pragma once

#include <string>

#include <cstdint>
#include <functional>

class CBoard;
class CDebugSession;
struct CMC6809Registers;

class CDebugControl
{
public:
    enum class Mode { Run, Stop, StepByStep, SkipSP };

    // What a held iteration counts against its batch.
    static constexpr int heldCycles = 10;

    // ---- Input from the window ----------------------------------------
    void setMode(Mode newMode) { currentMode = newMode; }
    Mode mode() const { return currentMode; }
    // The press itself holds the processor: a click is usually pressed and
    // released between two ticks, and the hold must outlive the release for
    // Stop to keep the program stopped.
    void setStopHeld(bool held)
    {
        stopHeld = held;
        if (held)
            stopped = true;
    }
    // A Start click: one single step, kept until a step mode takes it.
    void requestStep() { stepRequest = true; }
    // The trap field's text, read as hexadecimal; anything else counts as 0,
    // so an empty field traps at 0000.
    void setTrapText(const std::string &text);
    void setTrapAddress(int address) { trapFromText = address; }

    // ---- The questions the run loop asks ---------------------------------
    bool isStopPressed() const { return stopHeld; }
    bool isRunMode() const { return currentMode == Mode::Run || (currentMode == Mode::SkipSP && skipAddress != 0); }
    bool isSkipMode() const { return currentMode == Mode::SkipSP; }
    bool isStepMode() const
    {
        return currentMode == Mode::StepByStep || (currentMode == Mode::SkipSP && skipAddress == 0);
    }
    // In a step mode, takes the pending Start click; otherwise leaves it
    // pending and answers false.
    bool takeStepRequest();
    // The address a free run stops at: the skip's return address during a
    // skip, the trap field otherwise.
    int trapAddress() const;
    // Selects Stop (reported through modeChanged) and ends any skip.
    void stopExecution();

    // May the processor execute its next instruction now? Steps 1 and 2 of
    // the decision above; updates stopped. A condition that stops before an
    // instruction (a breakpoint on the PC about to execute) belongs here,
    // ahead of the run decision.
    bool mayExecute();
    // Steps 3 and 4, after the iteration (executed or held); newPc is the
    // program counter after it. sessionStop: the debug session asked to stop
    // after this instruction (a breakpoint, a watchpoint, the end of a step
    // out or run to), which stops as the trap does.
    void finishIteration(bool executed, uint16_t newPc, bool sessionStop = false);

    // One run-loop iteration under the debugger: decides, executes at most
    // one instruction (adding its cycles to the board's total and calling
    // afterStep), makes the iteration's signal traffic (CBoard::
    // afterInstruction, inside the session's watch after an executed
    // instruction, so that an IRQ entry's pushes are watched), and returns
    // the cycles the iteration counts against its batch.
    int iterate(CBoard &board);

    // The NMI line while the debugger is up: a watchpoint that sees the
    // entry's pushes stops the processor as after an instruction.
    void nmi(CBoard &board);

    // The Skip S/P bookkeeping, made by the disassembly view right after it
    // has decoded the instruction at pc; returnAddress is the address after
    // it when it is a call, 0 otherwise.
    void skipBookkeeping(uint16_t pc, uint16_t returnAddress);

    // ---- Hooks ------------------------------------------------------------
    // After every executed instruction: the new program counter and the
    // processor's registers.
    std::function<void(uint16_t pc, const CMC6809Registers *registers)> afterStep;
    // The control selected a mode itself (Stop at the trap address).
    std::function<void(Mode)> modeChanged;

    // ---- State --------------------------------------------------------------
    bool stepRequest = false;        // a Start click not yet taken
    uint16_t skipAddress = 0;        // where a Skip S/P run stops; 0: no skip in progress
    uint16_t pendingSkipAddress = 0; // return address of the call about to execute
    bool stopped = false;            // the processor is held

    // Breakpoints, watchpoints, step out and run to (null: none). A step out
    // or run to in progress is granted like Run, whatever the mode: the user
    // asked for it explicitly.
    CDebugSession *session = nullptr;

private:
    Mode currentMode = Mode::Run;
    bool stopHeld = false;
    int trapFromText = 0;
};
