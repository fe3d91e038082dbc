// MainWindow's side of the debugger: the execution step the run loop takes
// while the debugger window is visible.
#include "mainwindow.h"

// One run-loop iteration with the debugger visible. Returns the cycles the
// iteration counts against its batch: the instruction's, or 10 while the
// processor is held (which keeps a held batch short and adds nothing to the
// running total).
int MainWindow::debugExecute()
{
    CMC6809 &cpu = board.cpu;
    int n = 10;
    bool execute = false;

    if (debug.isStopPressed()) {
        debugStopped = true;
    } else if (debug.isRunMode()) {
        debugStopped = false;
        execute = true;
    } else if (debugSession.isRunning()) {
        // Step out or run to: asked for explicitly, so granted whatever the
        // mode, until the session stops it.
        execute = true;
    } else if (debug.takeStepRequest()) {
        debugStopped = false;
        execute = true;
    } else if (!debugStopped) {
        execute = true;
    }

    if (execute) {
        if (debugWasHeld)
            debugSession.resumeFromStop();
        const bool freeRunning = debug.isRunMode() || debugSession.isRunning();
        debugStopped = false;
        debugSession.beforeInstruction();
        uint8_t counter = 0;
        cpu.step(&counter);
        board.totalCycles += counter;
        const bool sessionStop = debugSession.afterInstruction(freeRunning);
        debug.afterStep(cpu.pc(), cpu.registers());
        n = counter;

        // A breakpoint, a watchpoint, the end of a step out or run to stop
        // as the trap does.
        if (sessionStop) {
            debugStopped = true;
            if (debug.isRunMode())
                debug.stopExecution();
        }

        if (uint16_t(debug.trapAddress()) == cpu.pc()) {
            debugStopped = true;
            // A Skip S/P run ends at its return address without leaving
            // the mode.
            if (!debug.isSkipMode())
                debug.stopExecution();
        }
    }

    if (debug.isStepMode() && !debugSession.isRunning())
        debugStopped = true;
    debugWasHeld = debugStopped;
    return n;
}
