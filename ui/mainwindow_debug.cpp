// The run loop's execution step while the debugger window is visible.
//
// Stand-in until the debugger's execution control is in: every iteration
// executes one instruction, as with the debugger hidden.
#include "mainwindow.h"

int MainWindow::debugExecute()
{
    uint8_t counter = 0;
    board.cpu.step(&counter);
    board.totalCycles += counter;
    return counter;
}
