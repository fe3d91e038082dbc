// CRunner: the board without a window, for scripted runs.
//
// It drives the same machine controller as the window: the ROM, the
// programs (their start placed by the controller's one rule), the key
// scripts (typed through the controller, as clicks are), the tape and the
// illegal-instruction report are the controller's. For speed it runs the
// controller's board itself, with the very iteration the window's run loop
// runs (CBoard::iterate: one instruction, then the PIA's interrupt request,
// the port latches and the cassette line), and checks its stop conditions
// between instructions. Nothing else is done per
// instruction unless asked for: the trace, the display comparison and the
// key feeder each switch on their own variant of the loop, and the cycle
// limit, the tape start, the host clock and the 1 MHz pacing are looked at
// only when the cycle count reaches the next of them.
//
// Stop conditions (--cycles, --instructions, --until-...) end a run that did
// what was asked (exit status 0); limits (--max-cycles, --max-instructions)
// and the timeout end one that did not (status 1); an illegal instruction is
// status 3, reported with its address, its opcode and the registers there.
//
// Use: prepare() builds the board and reads every input (a refusal is exit
// status 2), run() runs to the first stop condition met, finish() writes the
// recorded tape; the reports give the final state as text or JSON.
#pragma once

#include "board.h"
#include "history.h"
#include "keyfeeder.h"
#include "machinecontroller.h"
#include "runoptions.h"
#include "traceline.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>

class CRunner : private CMachineListener
{
public:
    enum class Stop {
        None, Cycles, Instructions, UntilPc, UntilSwi, UntilDisplay, UntilKeysDone, Limit, Timeout, IllegalInstruction
    };

    // Whole-run exit statuses besides the stop's own (exitStatus()).
    static constexpr int exitRefused = 2;

    explicit CRunner(const RunOptions &options);
    ~CRunner();
    CRunner(const CRunner &) = delete;
    CRunner &operator=(const CRunner &) = delete;

    // Assembles the board with the ROM, puts the RAM image and the programs
    // in memory, reads the key scripts and the tape, opens the trace. False
    // with the reason when any of it is refused.
    bool prepare(QString *error);

    // Runs until the first stop condition is met, the host timeout passes,
    // or an illegal instruction is met.
    Stop run();

    // Writes the cassette output (--record) if the line ever changed. False
    // with the reason when the file cannot be written.
    bool finish(QString *error);

    Stop stopReason() const { return stop; }
    // 0 a stop condition met, 1 a limit or the timeout, 3 an illegal
    // instruction.
    int exitStatus() const;
    static const char *stopName(Stop stop);

    // prepare() failed because a pipe or terminal gave no data before the
    // time limit: a timeout (exit status 1), not a refused input.
    bool inputTimedOut = false;

    // The debug-log line the processor wrote for an illegal instruction.
    QString illegalInstructionLog() const { return illegalLog; }
    // Where the illegal instruction was, and its opcode ("02", "10 3E").
    uint16_t illegalAddress() const { return illegalAt; }
    QString illegalOpcode() const { return illegalCode; }

    // What prepare() noticed and did not refuse, one line each, for standard
    // error (a later file's start address that was not taken).
    const QStringList &notes() const { return noteLines; }

    QString display() const;
    QString textReport() const;
    QByteArray jsonReport() const;

    int64_t instructions() const { return executed; }
    // With --rewind: how far the run went back (less than asked when the
    // history did not hold that many instructions).
    int64_t rewound() const { return wentBack; }
    CMachineController controller{CMachineController::Start::Empty}; // assembled by prepare()
    CBoard &board = controller.board;
    // The script being typed (the controller's).
    const CKeyFeeder &keyFeeder = controller.typist();

private:
    bool loadPrograms(QString *error);
    bool readSymbolFile(const QString &option, const QString &path, QString *error);
    bool resolve(const char *option, const RunAddress &address, uint16_t *value, QString *error);
    bool resolveAddresses(QString *error);
    bool writeBytesAndRegisters(QString *error);
    DebugRegisters reportedRegisters() const;
    bool readKeyScripts(QString *error);
    bool openTrace(QString *error);
    bool checkOutputs(QString *error);

    int64_t nextHorizon() const;
    void checkAtHorizon();
    template <bool Trace, bool Checks>
    void runSpan(int64_t horizon);
    bool checkAfterStep(uint16_t pcBefore);
    void checkDisplay();
    void writeTraceLine();
    void flushTrace();

    void illegalInstruction(uint16_t address) override;

    void rewindHistory();

    RunOptions options;
    Stop stop = Stop::None;
    std::unique_ptr<CHistory> history;
    int64_t wentBack = 0;
    int64_t executed = 0;
    int64_t instructionLimit = INT64_MAX;
    uint32_t pcStop = 0x10000; // never a PC value unless --until-pc is given
    std::vector<uint8_t> pcStops; // 65,536 flags when --until-pc is given more than once
    struct ResolvedDump
    {
        uint16_t start = 0;
        uint16_t end = 0;
    };
    std::vector<ResolvedDump> dumps;
    bool illegalSeen = false;
    uint16_t illegalAt = 0;
    QString illegalCode;
    DebugRegisters illegalRegisters;
    QStringList noteLines;
    QString limitName; // with Stop::Limit: "max-cycles" or "max-instructions"
    uint64_t keypadReadsSeen = 0;
    int64_t spanHorizon = 0; // the cycle count that ends the span being run
    QString illegalLog;

    QByteArray tapeContent;
    bool tapePending = false;

    bool keysActive = false;
    uint8_t lastLatches[6] = {};
    bool latchesKnown = false;

    std::unique_ptr<QFile> traceFile;
    QByteArray traceBuffer;
    int traceUsed = 0;

    std::chrono::steady_clock::time_point startTime;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    int64_t startCycles = 0;
    int64_t nextPaceCycles = 0;
};
