#include "debugcontrol.h"

#include "board.h"
#include "debugsession.h"
#include "hexnumber.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

void CDebugControl::setTrapText(const std::string &text)
{
    uint16_t address = 0;
    trapFromText = hexnumber::parseAddress(text, &address) ? address : 0;
}

bool CDebugControl::takeStepRequest()
{
    // Outside a step mode a click stays pending for the first step after the
    // user switches to one.
    if (!isStepMode())
        return false;
    const bool requested = stepRequest;
    stepRequest = false;
    return requested;
}

int CDebugControl::trapAddress() const
{
    if (currentMode == Mode::SkipSP && skipAddress != 0)
        return skipAddress;
    return trapFromText;
}

void CDebugControl::stopExecution()
{
    currentMode = Mode::Stop;
    skipAddress = 0;
    if (modeChanged)
        modeChanged(currentMode);
}

bool CDebugControl::mayExecute()
{
    if (isStopPressed()) {
        stopped = true;
        return false;
    }
    if (isRunMode() || (session && session->isRunning()) || takeStepRequest()) {
        stopped = false;
        return true;
    }
    return !stopped;
}

void CDebugControl::finishIteration(bool executed, uint16_t newPc, bool sessionStop)
{
    if (sessionStop) {
        stopped = true;
        if (isRunMode())
            stopExecution();
    }
    if (executed && uint16_t(trapAddress()) == newPc) {
        stopped = true;
        // A Skip S/P run ends at its return address without leaving the mode.
        if (!isSkipMode())
            stopExecution();
    }
    if (isStepMode() && !(session && session->isRunning()))
        stopped = true;
}

int CDebugControl::iterate(CBoard &board)
{
    CMC6809 &cpu = board.cpu;
    int cycles = heldCycles;
    const bool wasHeld = stopped;
    const bool freeRunning = isRunMode() || (session && session->isRunning());
    const bool execute = mayExecute();
    bool sessionStop = false;
    if (execute) {
        if (session) {
            if (wasHeld)
                session->resumeFromStop();
            session->beforeInstruction();
        }
        uint8_t counter = 0;
        cpu.step(&counter);
        board.totalCycles += counter;
        const uint16_t pc = cpu.pc();
        // The views show the state the instruction left, before an
        // interrupt is taken.
        if (afterStep)
            afterStep(pc, cpu.registers());
        // A single step the user asked for counts no breakpoint hit.
        if (session)
            sessionStop = session->afterInstruction(freeRunning);
        else
            board.afterInstruction();
        finishIteration(true, pc, sessionStop);
        return counter;
    }
    board.afterHeldIteration();
    finishIteration(false, cpu.pc(), sessionStop);
    return cycles;
}

void CDebugControl::nmi(CBoard &board)
{
    if (!session) {
        board.nmi();
        return;
    }
    if (session->nmi()) {
        stopped = true;
        if (isRunMode())
            stopExecution();
    }
}

void CDebugControl::skipBookkeeping(uint16_t pc, uint16_t returnAddress)
{
    // A call about to execute leaves its return address pending; once the
    // call has executed, the next refresh makes it the skip address, which
    // lets the processor run until it comes back there.
    if (skipAddress != 0) {
        pendingSkipAddress = 0;
        if (pc == skipAddress) {
            skipAddress = 0;
            pendingSkipAddress = returnAddress;
        }
    } else {
        skipAddress = pendingSkipAddress;
        pendingSkipAddress = 0;
        if (skipAddress == pc) {
            skipAddress = 0;
            pendingSkipAddress = returnAddress;
        } else if (skipAddress == 0) {
            pendingSkipAddress = returnAddress;
        }
    }
    if (currentMode != Mode::SkipSP)
        skipAddress = 0;
}
