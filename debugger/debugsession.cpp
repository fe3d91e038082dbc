/*
 * Turns a run of single instructions into debugger stops. beforeInstruction() records what can
 * only be known before the opcode executes. afterInstruction() judges the conditions on the state
 * it left, lets the board handle its signals under the watch, and then settles on one reason. The
 * step out, run to and line step flags are shared by both halves, so the two calls must come in
 * pairs around each instruction. stop() fills lastStop and ends any run in progress;
 * resumeFromStop() resets the report and the cycle base.
 */
#include "debugsession.h"
#include "hexnumber.h"

#include "board.h"
#include "opcodes.h"

#include <cstdio>

namespace {

std::string hex(unsigned value, int digits)
{
    return hexnumber::format(value, digits);
}

}

CDebugSession::CDebugSession(CBoard &board) : board(board)
{
    watchpoints.attach(&board.bus);
}

CDebugSession::~CDebugSession()
{
    // Detaching goes through the board's bus, so the board must outlive the session.
    watchpoints.attach(nullptr);
}

void CDebugSession::stepOut()
{
    runningTo = false;
    steppingOut = true;
    frameS = board.cpu.registers()->S;
}

void CDebugSession::runTo(uint16_t address)
{
    steppingOut = false;
    runningTo = true;
    runToAddress = address;
}

bool CDebugSession::stepLine(bool over)
{
    if (lines.isEmpty())
        return false;
    steppingOut = false;
    runningTo = false;
    lineStepping = true;
    stepOver = over;
    // When the PC is on code the map does not cover, startLine is invalid, and the first covered
    // line reached then ends the step.
    startLine = lines.at(board.cpu.pc());
    insideCall = false;
    return true;
}

void CDebugSession::cancelRun()
{
    steppingOut = false;
    runningTo = false;
    lineStepping = false;
    insideCall = false;
}

void CDebugSession::beforeInstruction()
{
    instructionAddress = board.cpu.pc();
    if (steppingOut) {
        const uint8_t opcode = board.bus.peekByte(instructionAddress);
        const uint8_t postbyte = board.bus.peekByte(uint16_t(instructionAddress + 1));
        // Decided before execution, while the PC still points at the opcode. The second byte
        // matters because PULS is a return only when its register list includes PC.
        returning = isReturnInstruction(0, opcode, postbyte);
    }
    callingNow = false;
    // Calls nested inside the one being stepped over are ignored, so callS keeps the level of the
    // outermost call.
    if (lineStepping && stepOver && !insideCall) {
        callingNow = instructionFlow(0, board.bus.peekByte(instructionAddress)) == InstructionFlow::Call;
        callS = board.cpu.registers()->S;
    }
    watchpoints.arm();
}

bool CDebugSession::afterInstruction(bool freeRunning)
{
    // The conditions of the instruction itself, on the state it left.
    const uint16_t pc = board.cpu.pc();
    // These tests come before the board's signals because an interrupt entry lowers S and moves
    // the PC. With frameS = 07FE, a nested JSR goes down to 07FC and its RTS comes back to 07FE,
    // which is not above; the subroutine's own RTS leaves 0800 and stops.
    const bool returned = steppingOut && returning && board.cpu.registers()->S > frameS;
    const bool reached = runningTo && pc == runToAddress;
    // freeRunning is tested first, so a single step never queries the breakpoint list.
    const bool onBreakpoint = freeRunning && breakpoints.reached(pc);
    bool lineReached = false;
    if (lineStepping) {
        // With callS = 0800, a JSR leaves S at 07FE and sets insideCall; the RTS that brings S
        // back to 0800 clears it, and the same iteration may then end the line step.
        if (callingNow)
            insideCall = true;
        else if (insideCall && board.cpu.registers()->S >= callS)
            insideCall = false;
        const CLineMap::Location here = lines.at(pc);
        lineReached = !insideCall && here.valid() && here != startLine;
    }

    // The signals, the interrupt poll among them: an IRQ entered now pushes
    // the registers as part of this iteration, and is watched with it.
    watchpoints.arm(WatchSource::IrqEntry);
    board.afterInstruction();
    watchpoints.disarm();
    lastStop.hits.clear();
    // Differs from pc when the signals moved the processor to a handler. When equal, the
    // breakpoint at this address has already been tested above.
    const uint16_t entered = board.cpu.pc();

    // One stop gets one reason, in this order of precedence. stop() cancels every kind of run, so
    // a condition that loses here is not reported later.
    if (takeWatchHits())
        return true;
    if (onBreakpoint) {
        stop(StopReason::Breakpoint, pc);
        return true;
    }
    if (returned) {
        stop(StopReason::StepOut, pc);
        return true;
    }
    if (reached) {
        stop(StopReason::RunTo, pc);
        return true;
    }
    if (lineReached) {
        stop(StopReason::LineStep, pc);
        return true;
    }
    // An IRQ was taken: the handler's first instruction is the next one to
    // execute, and a breakpoint there stops before it.
    if (entered != pc && freeRunning && breakpoints.reached(entered)) {
        stop(StopReason::Breakpoint, entered);
        return true;
    }
    return false;
}

// Only watch hits can stop here: no instruction has executed, so breakpoints and run conditions
// are left to the next afterInstruction().
bool CDebugSession::nmi()
{
    instructionAddress = board.cpu.pc();
    watchpoints.arm(WatchSource::NmiEntry);
    board.nmi();
    watchpoints.disarm();
    lastStop.hits.clear();
    return takeWatchHits();
}

bool CDebugSession::takeWatchHits()
{
    if (!watchpoints.hasHits())
        return false;
    lastStop.hits = watchpoints.takeHits();
    stop(StopReason::Watchpoint, board.cpu.pc());
    return true;
}

void CDebugSession::stop(StopReason reason, uint16_t reached)
{
    lastStop.reason = reason;
    lastStop.pc = board.cpu.pc();
    lastStop.reachedAddress = reached;
    lastStop.instructionAddress = instructionAddress;
    cancelRun();
}

void CDebugSession::resumeFromStop()
{
    stopCycles = board.totalCycles;
    lastStop = CStopReport();
}

int64_t CDebugSession::cyclesSinceStop() const
{
    return board.totalCycles - stopCycles;
}

int64_t CDebugSession::cyclesSinceReset() const
{
    return board.totalCycles - board.resetCycles;
}

std::string CDebugSession::stopText() const
{
    const CStopReport &s = lastStop;
    switch (s.reason) {
    case StopReason::None:
        return std::string();
    case StopReason::Breakpoint:
        return "Breakpoint at " + hex(s.reachedAddress, 4);
    case StopReason::StepOut:
        return "Returned to " + hex(s.reachedAddress, 4) + " (step out)";
    case StopReason::RunTo:
        return "Reached " + hex(s.reachedAddress, 4);
    case StopReason::LineStep:
        return "Line step to " + hex(s.reachedAddress, 4);
    case StopReason::Watchpoint:
        break;
    }
    // nmi() collects its hits apart from those of an instruction, so the source of the first one
    // speaks for the whole list.
    const bool nmiOnly = !s.hits.empty() && s.hits.front().source == WatchSource::NmiEntry;
    std::string text = nmiOnly ? "Watchpoint: NMI entry before the instruction at " : "Watchpoint: instruction at ";
    text += hex(s.instructionAddress, 4);
    for (const CWatchHit &hit : s.hits) {
        // A read is recorded with equal old and new values, so one is enough. A write reads like
        // ", wrote 0100: 00 -> 41".
        if (hit.access == WatchKind::Read)
            text += ", read " + hex(hit.address, 4) + " = " + hex(hit.oldValue, 2);
        else
            text += ", wrote " + hex(hit.address, 4) + ": " + hex(hit.oldValue, 2) + " -> " + hex(hit.newValue, 2);
        if (hit.source == WatchSource::IrqEntry)
            text += " (IRQ entry)";
    }
    return text;
}
