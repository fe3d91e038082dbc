#include "debugsession.h"

#include "board.h"

namespace {

constexpr uint8_t opRts = 0x39;
constexpr uint8_t opRti = 0x3B;
constexpr uint8_t opPuls = 0x35;
constexpr uint8_t pullsPc = 0x80;

QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}

CDebugSession::CDebugSession(CBoard &board) : board(board)
{
    watchpoints.attach(&board.bus);
}

CDebugSession::~CDebugSession()
{
    watchpoints.attach(nullptr);
}

bool CDebugSession::isReturn(uint8_t opcode, uint8_t postbyte)
{
    return opcode == opRts || opcode == opRti || (opcode == opPuls && (postbyte & pullsPc));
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

void CDebugSession::cancelRun()
{
    steppingOut = false;
    runningTo = false;
}

void CDebugSession::beforeInstruction()
{
    instructionAddress = board.cpu.pc();
    if (steppingOut) {
        const uint8_t opcode = board.bus.peekByte(instructionAddress);
        const uint8_t postbyte = board.bus.peekByte(uint16_t(instructionAddress + 1));
        returning = isReturn(opcode, postbyte);
    }
    watchpoints.arm();
}

bool CDebugSession::afterInstruction(bool freeRunning)
{
    watchpoints.disarm();
    const uint16_t pc = board.cpu.pc();
    lastStop.hits.clear();
    if (watchpoints.hasHits()) {
        lastStop.hits = watchpoints.takeHits();
        stop(StopReason::Watchpoint);
        return true;
    }
    if (freeRunning && breakpoints.reached(pc)) {
        stop(StopReason::Breakpoint);
        return true;
    }
    if (steppingOut && returning && board.cpu.registers()->S > frameS) {
        stop(StopReason::StepOut);
        return true;
    }
    if (runningTo && pc == runToAddress) {
        stop(StopReason::RunTo);
        return true;
    }
    return false;
}

void CDebugSession::stop(StopReason reason)
{
    lastStop.reason = reason;
    lastStop.pc = board.cpu.pc();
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

QString CDebugSession::stopText() const
{
    const CStopReport &s = lastStop;
    switch (s.reason) {
    case StopReason::None:
        return QString();
    case StopReason::Breakpoint:
        return QStringLiteral("Breakpoint at %1").arg(hex(s.pc, 4));
    case StopReason::StepOut:
        return QStringLiteral("Returned to %1 (step out)").arg(hex(s.pc, 4));
    case StopReason::RunTo:
        return QStringLiteral("Reached %1").arg(hex(s.pc, 4));
    case StopReason::Watchpoint:
        break;
    }
    QString text = QStringLiteral("Watchpoint: instruction at %1").arg(hex(s.instructionAddress, 4));
    for (const CWatchHit &hit : s.hits) {
        if (hit.access == WatchKind::Read)
            text += QStringLiteral(", read %1 = %2").arg(hex(hit.address, 4), hex(hit.oldValue, 2));
        else
            text += QStringLiteral(", wrote %1: %2 -> %3")
                        .arg(hex(hit.address, 4), hex(hit.oldValue, 2), hex(hit.newValue, 2));
    }
    return text;
}
