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
    } else if (debug.takeStepRequest()) {
        debugStopped = false;
        execute = true;
    } else if (!debugStopped) {
        execute = true;
    }

    if (execute) {
        uint8_t counter = 0;
        cpu.step(&counter);
        debug.afterStep(cpu.pc(), cpu.registers());
        board.totalCycles += counter;
        n = counter;

        if (uint16_t(debug.trapAddress()) == cpu.pc()) {
            debugStopped = true;
            // A Skip S/P run ends at its return address without leaving
            // the mode.
            if (!debug.isSkipMode())
                debug.stopExecution();
        }
    }

    if (debug.isStepMode())
        debugStopped = true;
    return n;
}
