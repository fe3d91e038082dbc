#include "runner.h"

#include "segmentfont.h"
#include "memoryimage.h"
#include "programloader.h"
#include "traceline.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// How often (in emulated cycles) the host clock is read for the timeout:
// about a tenth of a millisecond of host time at full speed.
constexpr int64_t clockCheckCycles = 1 << 17;
// The window runs 4,000 cycles per 4 ms tick; paced runs sleep as often.
constexpr int64_t paceCycles = 4000;
constexpr int64_t cyclesPerMillisecond = 1000;
constexpr int traceBufferSize = 1 << 16;

// The runner keeps the debug log to itself: the machine writes a line for
// every write where no chip answers, which a program may do millions of
// times. The last line is kept, for the illegal-instruction report.
QString lastLogLine;
void keepLastLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    lastLogLine = message;
}

QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString registersText(const CMC6809Registers &block)
{
    char line[traceline::length];
    traceline::write(line, DebugRegisters::from(block));
    // The trace line without its end marker " <\n".
    return QString::fromLatin1(line, traceline::length - 3);
}

bool readFile(const QString &path, const char *what, QByteArray *content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, file.errorString());
        return false;
    }
    *content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, file.errorString());
        return false;
    }
    return true;
}

}

CRunner::CRunner(const RunOptions &runOptions) : options(runOptions)
{
    controller.setListener(this);
}

CRunner::~CRunner()
{
    flushTrace();
    controller.setListener(nullptr);
}

bool CRunner::prepare(QString *error)
{
    QByteArray romImage;
    if (!options.romPath.isEmpty()
        && (!QFileInfo(options.romPath).isFile() || !memoryimage::readRomImage(options.romPath, &romImage))) {
        *error = QStringLiteral("--rom %1: cannot be read").arg(options.romPath);
        return false;
    }
    if (options.romPath.isEmpty())
        controller.loadBuiltinRom();
    else
        controller.loadRom(reinterpret_cast<const uint8_t *>(romImage.constData()), size_t(romImage.size()));

    if (!options.ramPath.isEmpty()) {
        int copied = 0;
        if (memoryimage::loadIntoRam(options.ramPath, board.ram->storage(), 0, &copied) != memoryimage::Status::Ok) {
            *error = QStringLiteral("--ram %1: cannot be read").arg(options.ramPath);
            return false;
        }
    }
    if (!loadPrograms(error) || !readKeyScripts(error))
        return false;
    if (!options.tapePath.isEmpty()) {
        if (!readFile(options.tapePath, "--tape", &tapeContent, error))
            return false;
        tapePending = true;
    }
    if (!options.tracePath.isEmpty() && !openTrace(error))
        return false;

    if (options.hasInstructions)
        instructionLimit = options.instructions;
    if (options.hasUntilPc)
        pcStop = options.untilPc;
    return true;
}

bool CRunner::loadPrograms(QString *error)
{
    for (const RunProgram &file : options.programs) {
        programloader::Program program;
        programloader::Error fault;
        QByteArray head;
        {
            QFile probe(file.path);
            if (!probe.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("--load %1: %2").arg(file.path, probe.errorString());
                return false;
            }
            head = probe.read(4096);
        }
        const bool text = programloader::detectFormat(head) != programloader::Format::Binary;
        if (text && file.hasAddress) {
            *error = QStringLiteral("--load %1@%2: S-records and Intel HEX carry their own addresses")
                         .arg(file.path, hex(file.address, 4));
            return false;
        }
        if (!text && !file.hasAddress) {
            *error = QStringLiteral("--load %1: a binary program needs its address, FILE@ADDR").arg(file.path);
            return false;
        }
        const bool read = text ? programloader::readFile(file.path, &program, &fault)
                               : programloader::readBinaryFile(file.path, file.address, &program, &fault);
        if (!read) {
            *error = QStringLiteral("--load %1: %2").arg(file.path, fault.text);
            return false;
        }
        // The start goes where Cnt takes it, by the controller's rule.
        controller.loadProgram(program);
    }
    return true;
}

bool CRunner::readKeyScripts(QString *error)
{
    std::vector<KeyScriptItem> items;
    for (const RunKeySource &source : options.keys) {
        QString text = source.text;
        QString origin = QStringLiteral("--keys (%1)").arg(source.occurrence);
        if (source.isFile) {
            QByteArray content;
            if (!readFile(source.text, "--keys-file", &content, error))
                return false;
            text = QString::fromUtf8(content);
            origin = QStringLiteral("--keys-file %1").arg(source.text);
        }
        const KeyScript script = keyscript::parse(text, {true});
        if (!script.ok()) {
            *error = QStringLiteral("%1: %2").arg(origin, script.error.message());
            return false;
        }
        items.insert(items.end(), script.items.begin(), script.items.end());
    }
    controller.typeScript(std::move(items), options.keyGapMilliseconds * cyclesPerMillisecond);
    keysActive = !options.keys.empty() || options.untilKeysDone || controller.startPending();
    return true;
}

bool CRunner::openTrace(QString *error)
{
    traceFile = std::make_unique<QFile>(options.tracePath);
    if (!traceFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("--trace %1: %2").arg(options.tracePath, traceFile->errorString());
        traceFile.reset();
        return false;
    }
    traceBuffer.resize(traceBufferSize);
    return true;
}

void CRunner::illegalInstruction(uint16_t)
{
    illegalSeen = true;
    illegalLog = lastLogLine;
    spanHorizon = INT64_MIN; // ends the span after this step
}

CRunner::Stop CRunner::run()
{
    const QtMessageHandler previousHandler = qInstallMessageHandler(keepLastLine);
    startTime = std::chrono::steady_clock::now();
    startCycles = board.totalCycles;
    nextPaceCycles = startCycles + paceCycles;
    stop = Stop::None;

    // Conditions met before the first instruction.
    if (options.hasInstructions && executed >= instructionLimit)
        stop = Stop::Instructions;
    else if (board.cpu.pc() == pcStop)
        stop = Stop::UntilPc;
    else
        checkAtHorizon();

    while (stop == Stop::None) {
        const int64_t horizon = nextHorizon();
        const bool trace = traceFile != nullptr;
        const bool display = options.hasUntilDisplay;
        const bool keys = keysActive;
        // One variant per combination, so the common run (no trace, no
        // display, no keys) checks nothing it does not need.
        if (trace)
            display ? (keys ? runSpan<true, true, true>(horizon) : runSpan<true, true, false>(horizon))
                    : (keys ? runSpan<true, false, true>(horizon) : runSpan<true, false, false>(horizon));
        else
            display ? (keys ? runSpan<false, true, true>(horizon) : runSpan<false, true, false>(horizon))
                    : (keys ? runSpan<false, false, true>(horizon) : runSpan<false, false, false>(horizon));
        if (stop == Stop::None)
            checkAtHorizon();
    }
    flushTrace();
    qInstallMessageHandler(previousHandler);
    return stop;
}

template <bool Trace, bool Display, bool Keys>
void CRunner::runSpan(int64_t horizon)
{
    const CMC6809Registers &registers = *board.cpu.registers();
    // Copies the loop keeps in registers across the processor's calls: the
    // PC to stop before and the instruction count. An illegal instruction
    // ends the span through its horizon (see illegalInstructionSeen), so
    // the common loop tests only the PC, the count and the cycles.
    const uint32_t pcToStop = pcStop;
    const int64_t limit = instructionLimit;
    int64_t count = executed;
    spanHorizon = horizon;
    while (board.totalCycles < spanHorizon) {
        if (registers.PC == pcToStop) {
            stop = Stop::UntilPc;
            break;
        }
        board.iterate();
        ++count;
        if (Trace)
            writeTraceLine();
        if (count == limit) {
            stop = Stop::Instructions;
            break;
        }
        if (Display || Keys) {
            if (illegalSeen)
                break;
        }
        if (Display && std::memcmp(lastLatches, board.pia->digit, sizeof lastLatches) != 0) {
            checkDisplay();
            if (stop != Stop::None)
                break;
        }
        if (Keys) {
            controller.serviceInput();
            if (controller.startPending())
                continue; // keys wait for the start
            if (options.untilKeysDone && keyFeeder.machineWaitingAfterScript(board)) {
                stop = Stop::UntilKeysDone;
                break;
            }
            if (keyFeeder.finished() && !options.untilKeysDone) {
                keysActive = false;
                break; // on without the feeder
            }
        }
    }
    executed = count;
    // The illegal instruction wins over anything met in the same step.
    if (illegalSeen)
        stop = Stop::IllegalInstruction;
}

int64_t CRunner::nextHorizon() const
{
    int64_t horizon = board.totalCycles + clockCheckCycles;
    if (options.hasCycles)
        horizon = std::min(horizon, options.cycles);
    if (tapePending)
        horizon = std::min(horizon, options.tapeAtCycles);
    if (options.realtime)
        horizon = std::min(horizon, nextPaceCycles);
    return std::max(horizon, board.totalCycles + 1);
}

void CRunner::checkAtHorizon()
{
    if (tapePending && board.totalCycles >= options.tapeAtCycles) {
        controller.playTape(tapeContent.toStdString());
        tapePending = false;
    }
    if (options.hasCycles && board.totalCycles >= options.cycles) {
        stop = Stop::Cycles;
        return;
    }
    if (options.hasUntilDisplay && !latchesKnown) {
        checkDisplay();
        if (stop != Stop::None)
            return;
    }
    if (keysActive)
        controller.serviceInput();
    if (keysActive && !controller.startPending()) {
        if (options.untilKeysDone && keyFeeder.machineWaitingAfterScript(board)) {
            stop = Stop::UntilKeysDone;
            return;
        }
    }
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - startTime).count();
    if (elapsed >= options.timeoutSeconds) {
        stop = Stop::Timeout;
        return;
    }
    if (options.realtime && board.totalCycles >= nextPaceCycles) {
        // 1,000 cycles a millisecond from the start of the run; a late host
        // is not made up for, as the window does not either.
        const auto due = startTime + std::chrono::microseconds((board.totalCycles - startCycles) * 1000 / cyclesPerMillisecond);
        const auto limit = startTime + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(options.timeoutSeconds));
        std::this_thread::sleep_until(std::min(due, limit));
        nextPaceCycles = board.totalCycles + paceCycles;
    }
}

void CRunner::checkDisplay()
{
    std::memcpy(lastLatches, board.pia->digit, sizeof lastLatches);
    latchesKnown = true;
    if (display() == options.untilDisplay)
        stop = Stop::UntilDisplay;
}

void CRunner::writeTraceLine()
{
    if (traceUsed + traceline::length > traceBuffer.size())
        flushTrace();
    traceline::write(traceBuffer.data() + traceUsed, DebugRegisters::from(*board.cpu.registers()));
    traceUsed += traceline::length;
}

void CRunner::flushTrace()
{
    if (traceFile && traceUsed > 0) {
        traceFile->write(traceBuffer.constData(), traceUsed);
        traceUsed = 0;
    }
    if (traceFile)
        traceFile->flush();
}

bool CRunner::finish(QString *error)
{
    flushTrace();
    if (traceFile && traceFile->error() != QFileDevice::NoError) {
        *error = QStringLiteral("--trace %1: %2").arg(options.tracePath, traceFile->errorString());
        return false;
    }
    if (options.recordPath.isEmpty() || !board.cassette.recording)
        return true;
    QSaveFile file(options.recordPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(board.cassette.text()) < 0 || !file.commit()) {
        *error = QStringLiteral("--record %1: %2").arg(options.recordPath, file.errorString());
        return false;
    }
    return true;
}

int CRunner::exitStatus() const
{
    switch (stop) {
    case Stop::None:
    case Stop::Timeout:
        return 1;
    case Stop::IllegalInstruction:
        return 3;
    default:
        return 0;
    }
}

const char *CRunner::stopName(Stop stop)
{
    switch (stop) {
    case Stop::None: return "none";
    case Stop::Cycles: return "cycles";
    case Stop::Instructions: return "instructions";
    case Stop::UntilPc: return "until-pc";
    case Stop::UntilDisplay: return "until-display";
    case Stop::UntilKeysDone: return "until-keys-done";
    case Stop::Timeout: return "timeout";
    case Stop::IllegalInstruction: return "illegal-instruction";
    }
    return "none";
}

QString CRunner::display() const
{
    return QString::fromStdString(shapeText(board.pia->digit));
}

QString CRunner::textReport() const
{
    CBoard &machine = const_cast<CBoard &>(board);
    QString text;
    text += QStringLiteral("display: %1\n").arg(display());
    text += QStringLiteral("registers: %1\n").arg(registersText(*machine.cpu.registers()));
    text += QStringLiteral("cycles: %1\n").arg(board.totalCycles);
    text += QStringLiteral("instructions: %1\n").arg(executed);
    text += QStringLiteral("stop: %1\n").arg(QLatin1String(stopName(stop)));
    for (const RunDump &dump : options.dumps) {
        text += QStringLiteral("dump %1-%2:\n").arg(hex(dump.start, 4), hex(dump.end, 4));
        for (unsigned row = dump.start; row <= dump.end; row += 16) {
            text += hex(row, 4) + QLatin1Char(':');
            for (unsigned address = row; address < row + 16 && address <= dump.end; ++address)
                text += QLatin1Char(' ') + hex(machine.bus.readByte(uint16_t(address)), 2);
            text += QLatin1Char('\n');
        }
    }
    return text;
}

QByteArray CRunner::jsonReport() const
{
    CBoard &machine = const_cast<CBoard &>(board);
    const CMC6809Registers &r = *machine.cpu.registers();
    QJsonObject registers;
    registers.insert(QStringLiteral("PC"), hex(r.PC, 4));
    registers.insert(QStringLiteral("A"), hex(r.A, 2));
    registers.insert(QStringLiteral("B"), hex(r.B, 2));
    registers.insert(QStringLiteral("CC"), hex(r.CC, 2));
    registers.insert(QStringLiteral("DP"), hex(r.DP, 2));
    registers.insert(QStringLiteral("X"), hex(r.X, 4));
    registers.insert(QStringLiteral("Y"), hex(r.Y, 4));
    registers.insert(QStringLiteral("U"), hex(r.U, 4));
    registers.insert(QStringLiteral("S"), hex(r.S, 4));

    QJsonArray dumps;
    for (const RunDump &dump : options.dumps) {
        QJsonArray bytes;
        for (unsigned address = dump.start; address <= dump.end; ++address)
            bytes.append(hex(machine.bus.readByte(uint16_t(address)), 2));
        QJsonObject entry;
        entry.insert(QStringLiteral("start"), hex(dump.start, 4));
        entry.insert(QStringLiteral("end"), hex(dump.end, 4));
        entry.insert(QStringLiteral("bytes"), bytes);
        dumps.append(entry);
    }

    QJsonObject state;
    state.insert(QStringLiteral("display"), display());
    state.insert(QStringLiteral("registers"), registers);
    state.insert(QStringLiteral("cycles"), double(board.totalCycles));
    state.insert(QStringLiteral("instructions"), double(executed));
    state.insert(QStringLiteral("stop"), QLatin1String(stopName(stop)));
    state.insert(QStringLiteral("dumps"), dumps);
    return QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n';
}
