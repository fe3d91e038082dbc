#include "runloop.h"

#include "board.h"
#include "debugcontrol.h"

CRunLoop::CRunLoop(CBoard &board, CDebugControl *debugControl) : board(board), debugControl(debugControl)
{
    speedClock.start();
}

constexpr int CRunLoop::speedChoices[];

bool CRunLoop::isSpeedChoice(int factor)
{
    if (factor == maximumSpeed)
        return true;
    for (int choice : speedChoices)
        if (choice == factor)
            return true;
    return false;
}

void CRunLoop::setSpeed(int factor)
{
    if (factor == speed)
        return;
    speed = factor;
    cycleBudget = cycleBudgetFor(speed, debugVisible);
}

int CRunLoop::cycleBudgetFor(int speed, bool debuggerVisible, int64_t frequencyHertz)
{
    // At the maximum speed a batch keeps the board's own size; the tick runs
    // more of them.
    if (speed == maximumSpeed)
        speed = 100;
    const int64_t nominalBudget = frequencyHertz * tickMilliseconds / 1000 / batchesPerTick;
    const int budget = int(nominalBudget * speed / 100);
    return debuggerVisible ? budget / 10 : budget;
}

void CRunLoop::tick()
{
    if (tickRunning)
        return;
    tickRunning = true;
    if (speed == maximumSpeed)
        tickClock.start();
    const int64_t tickStart = speed == maximumSpeed ? workNanoseconds() : 0;
    for (int batch = 0; batch < batchesPerTick; ++batch)
        runBatch();
    // With the debugger up every instruction is traced and the board runs at
    // its traced pace, whatever the speed.
    if (speed == maximumSpeed && !debugVisible)
        while (workNanoseconds() - tickStart < maximumTickWorkNanoseconds)
            runBatch();
    phaseWork();
    measureFrequency();
    tickRunning = false;
}

void CRunLoop::runBatch()
{
    if (!debugVisible || !debugControl) {
        board.runBatch(cycleBudget);
        return;
    }
    // The debugger decides per iteration whether the processor runs; its
    // iteration makes the interrupt poll and the cassette lines, which go on
    // while it holds the processor. A
    // processor held after illegal instructions runs for no one.
    int sum = 0;
    if (board.processorHeld)
        return;
    do
        sum += CBoard::batchCycles(debugControl->iterate(board));
    while (sum < cycleBudget && !board.processorHeld);
}

int64_t CRunLoop::workNanoseconds() const
{
    return workClock ? workClock() : tickClock.nsecsElapsed();
}

void CRunLoop::phaseWork()
{
    switch (phase) {
    case displayPhase:
        if (refreshDisplay)
            refreshDisplay();
        break;
    case budgetPhase:
        debugVisible = debuggerVisible && debuggerVisible();
        cycleBudget = cycleBudgetFor(speed, debugVisible);
        break;
    case tapePhase:
        if (board.cassette.recordingEnded(board.totalCycles) && recordingEnded)
            recordingEnded();
        break;
    default:
        break;
    }
    if (++phase >= phaseCount)
        phase = 0;
}

void CRunLoop::measureFrequency()
{
    if (speedClock.elapsed() <= 1000)
        return;
    const int64_t rate = (board.totalCycles - lastSpeedCycles) / speedClock.elapsed();
    if (frequencyMeasured)
        frequencyMeasured(rate);
    lastSpeedCycles = board.totalCycles;
    speedClock.restart();
}
