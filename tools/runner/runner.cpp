#include "runner.h"
#include "hexnumber.h"

#include "boundedfile.h"
#include "debuglog.h"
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

#include <sys/stat.h>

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
std::string lastLogLine;
void keepLastLine(const char *line)
{
    lastLogLine = line;
}

QString hex(unsigned value, int digits)
{
    return QString::fromStdString(hexnumber::format(value, digits));
}

QString registersText(const CMC6809Registers &block)
{
    char line[traceline::length];
    traceline::write(line, DebugRegisters::from(block));
    // The trace line without its end marker " <\n".
    return QString::fromLatin1(line, traceline::length - 3);
}

// Key scripts and tapes are text, read within the size limit of every input
// file and, for a pipe or a terminal, within the run's time limit.
bool readTextFile(const QString &path, const char *what, std::chrono::steady_clock::time_point deadline,
                  QByteArray *content, QString *error, bool *timedOut)
{
    boundedfile::Options options;
    options.text = true;
    options.hasDeadline = true;
    options.deadline = deadline;
    std::string bytes;
    const boundedfile::Outcome outcome = boundedfile::read(path.toStdString(), bytes, options);
    if (!outcome.ok()) {
        *timedOut = outcome.status == boundedfile::Status::TimedOut;
        *error = QStringLiteral("%1 %2: %3")
                     .arg(QLatin1String(what), path, QString::fromStdString(boundedfile::describeEnglish(outcome)));
        return false;
    }
    *content = QByteArray::fromStdString(bytes);
    return true;
}

// One file, whatever the spelling of its path (a link, "./"): its device and
// inode. Empty for a path that names nothing yet.
QString fileIdentity(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
}

// True for a path that exists and is not a plain file (a device, a pipe, a
// link): it is written through, never replaced by renaming a new file over it.
bool writesInPlace(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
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
    // The time limit counts from here: reading the inputs is part of the run.
    deadline = std::chrono::steady_clock::now()
               + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::min(options.timeoutSeconds, 1e9)));
    if (!checkOutputs(error))
        return false;
    std::vector<uint8_t> romImage;
    if (!options.romPath.isEmpty()
        && (!QFileInfo(options.romPath).isFile()
            || !memoryimage::readRomImage(options.romPath.toStdString(), &romImage))) {
        *error = QStringLiteral("--rom %1: cannot be read").arg(options.romPath);
        return false;
    }
    if (options.romPath.isEmpty())
        controller.loadBuiltinRom();
    else
        controller.loadRom(romImage.data(), romImage.size());

    if (!options.ramPath.isEmpty()) {
        int copied = 0;
        if (memoryimage::loadIntoRam(options.ramPath.toStdString(), board.ram->storage(), 0, &copied)
            != memoryimage::Status::Ok) {
            *error = QStringLiteral("--ram %1: cannot be read").arg(options.ramPath);
            return false;
        }
    }
    if (!loadPrograms(error) || !readKeyScripts(error))
        return false;
    if (!options.tapePath.isEmpty()) {
        if (!readTextFile(options.tapePath, "--tape", deadline, &tapeContent, error, &inputTimedOut))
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
        std::string content;
        const std::string path = file.path.toStdString();
        if (!programloader::readContent(path, &content, &fault)) {
            *error = QStringLiteral("--load %1: %2").arg(file.path, QString::fromStdString(fault.text));
            return false;
        }
        // A file named as records is read as records, whatever it holds.
        const bool text = programloader::formatFor(path, content) != programloader::Format::Binary;
        if (text && file.hasAddress) {
            *error = QStringLiteral("--load %1@%2: S-records and Intel HEX carry their own addresses")
                         .arg(file.path, hex(file.address, 4));
            return false;
        }
        if (!text && !file.hasAddress) {
            *error = QStringLiteral("--load %1: a binary program needs its address, FILE@ADDR").arg(file.path);
            return false;
        }
        const bool read = text ? programloader::parseText(content, &program, &fault)
                               : programloader::parseBinary(content, file.address, &program, &fault);
        if (!read) {
            *error = QStringLiteral("--load %1: %2").arg(file.path, QString::fromStdString(fault.text));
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
        std::string text = source.text.toStdString();
        QString origin = QStringLiteral("--keys (%1)").arg(source.occurrence);
        if (source.isFile) {
            QByteArray content;
            if (!readTextFile(source.text, "--keys-file", deadline, &content, error, &inputTimedOut))
                return false;
            text = content.toStdString();
            origin = QStringLiteral("--keys-file %1").arg(source.text);
        }
        KeyScript script = keyscript::parse(text, {true});
        if (!script.ok()) {
            *error = QStringLiteral("%1: %2").arg(origin, QString::fromStdString(script.error.message()));
            return false;
        }
        if (items.empty())
            items = std::move(script.items);
        else
            items.insert(items.end(), script.items.begin(), script.items.end());
    }
    controller.typeScript(std::move(items), options.keyGapMilliseconds * cyclesPerMillisecond);
    keysActive = !options.keys.empty() || options.untilKeysDone || controller.startPending();
    return true;
}

// --trace and --record write files: neither may be one of the files the run
// reads (a slip of the command line would overwrite the program with its
// own trace), nor may both name one file.
bool CRunner::checkOutputs(QString *error)
{
    std::vector<std::pair<QString, QString>> inputs;
    const auto input = [&](const char *option, const QString &path) {
        if (!path.isEmpty())
            inputs.emplace_back(QLatin1String(option), path);
    };
    input("--rom", options.romPath);
    input("--ram", options.ramPath);
    input("--tape", options.tapePath);
    for (const RunProgram &program : options.programs)
        input("--load", program.path);
    for (const RunKeySource &source : options.keys)
        if (source.isFile)
            input("--keys-file", source.text);
    std::vector<std::pair<QString, QString>> outputs;
    if (!options.tracePath.isEmpty())
        outputs.emplace_back(QStringLiteral("--trace"), options.tracePath);
    if (!options.recordPath.isEmpty())
        outputs.emplace_back(QStringLiteral("--record"), options.recordPath);
    for (size_t i = 0; i < outputs.size(); ++i) {
        const QString identity = fileIdentity(outputs[i].second);
        // A device or a pipe (/dev/null, /dev/stdout) may take both outputs;
        // a link is judged by the file it leads to.
        struct stat target;
        if (identity.isEmpty() || ::stat(QFile::encodeName(outputs[i].second).constData(), &target) != 0
            || !S_ISREG(target.st_mode))
            continue;
        for (const auto &in : inputs) {
            if (fileIdentity(in.second) == identity) {
                *error = QStringLiteral("%1 %2: is the file of %3 %4; it would be overwritten")
                             .arg(outputs[i].first, outputs[i].second, in.first, in.second);
                return false;
            }
        }
        for (size_t j = 0; j < i; ++j) {
            if (fileIdentity(outputs[j].second) == identity) {
                *error = QStringLiteral("%1 %2: is also the file of %3").arg(outputs[i].first, outputs[i].second,
                                                                            outputs[j].first);
                return false;
            }
        }
    }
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
    illegalLog = QString::fromStdString(lastLogLine);
    spanHorizon = INT64_MIN; // ends the span after this step
}

CRunner::Stop CRunner::run()
{
    const debuglog::Sink previousSink = debuglog::setSink(keepLastLine);
    startTime = std::chrono::steady_clock::now();
    startCycles = board.totalCycles;
    // The history starts from the prepared machine: ROM, RAM image and
    // programs in place.
    if (options.hasRewind && !history)
        history = std::make_unique<CHistory>(board, size_t(options.historyMegabytes) << 20);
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
    if (history)
        rewindHistory();
    debuglog::setSink(previousSink);
    return stop;
}

void CRunner::rewindHistory()
{
    const int64_t from = history->current();
    const int64_t reached = history->back(options.rewind);
    wentBack = from - reached;
    executed -= wentBack;
}

template <bool Trace, bool Display, bool Keys>
void CRunner::runSpan(int64_t horizon)
{
    const CMC6809Registers &registers = *board.cpu.registers();
    // Copies the loop keeps in registers across the processor's calls: the
    // PC to stop before and the instruction count. An illegal instruction
    // ends the span through its horizon (see illegalInstruction), so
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
    if (std::chrono::steady_clock::now() >= deadline) {
        stop = Stop::Timeout;
        return;
    }
    if (options.realtime && board.totalCycles >= nextPaceCycles) {
        // 1,000 cycles a millisecond from the start of the run; a late host
        // is not made up for, as the window does not either.
        const auto due = startTime + std::chrono::microseconds((board.totalCycles - startCycles) * 1000 / cyclesPerMillisecond);
        std::this_thread::sleep_until(std::min(due, deadline));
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
    // A device, a pipe or a link is written through: the safe save would
    // rename a new plain file over it.
    if (writesInPlace(options.recordPath)) {
        QFile file(options.recordPath);
        const QByteArray tape = QByteArray::fromStdString(board.cassette.text());
        if (!file.open(QIODevice::WriteOnly) || file.write(tape) < 0 || !file.flush()) {
            *error = QStringLiteral("--record %1: %2").arg(options.recordPath, file.errorString());
            return false;
        }
        return true;
    }
    QSaveFile file(options.recordPath);
    const QByteArray tape = QByteArray::fromStdString(board.cassette.text());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(tape) < 0 || !file.commit()) {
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
    if (options.hasRewind)
        text += QStringLiteral("rewound: %1\n").arg(wentBack);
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
    if (options.hasRewind)
        state.insert(QStringLiteral("rewound"), double(wentBack));
    state.insert(QStringLiteral("dumps"), dumps);
    return QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n';
}
