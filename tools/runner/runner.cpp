#include "runner.h"
#include "hexnumber.h"

#include "boundedfile.h"
#include "debuglog.h"
#include "englishtext.h"
#include "memoryimage.h"
#include "programloader.h"
#include "programview.h"
#include "segmentfont.h"
#include "symboltable.h"
#include "traceline.h"

#include <QDir>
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

QString registersText(const DebugRegisters &registers)
{
    char line[traceline::length];
    traceline::write(line, registers);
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

    // The RAM as it is before anything is loaded: zeroed by the chip, or
    // the fill byte.
    if (options.hasFill)
        std::memset(board.ram->storage(), options.fill, size_t(CRAM6116::memorySize));
    if (!options.ramPath.isEmpty()) {
        int copied = 0;
        if (memoryimage::loadIntoRam(options.ramPath.toStdString(), board.ram->storage(), 0, &copied)
            != memoryimage::Status::Ok) {
            *error = QStringLiteral("--ram %1: cannot be read").arg(options.ramPath);
            return false;
        }
    }
    if (!loadPrograms(error))
        return false;
    for (const QString &path : options.symbolPaths)
        if (!readSymbolFile(QStringLiteral("--symbols"), path, error))
            return false;
    if (!resolveAddresses(error) || !writeBytesAndRegisters(error) || !readKeyScripts(error))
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
    if (options.hasMaxInstructions)
        instructionLimit = std::min(instructionLimit, options.maxInstructions);
    return true;
}

bool CRunner::loadPrograms(QString *error)
{
    // The start address is the first program's that gives one: a data file
    // loaded after the program (whose S9 record often says 0000) must not
    // move it. A later, different start is left out and said so.
    QString startFile;
    uint16_t start = 0;
    for (const RunProgram &file : options.programs) {
        programloader::Program program;
        programloader::Error fault;
        // Read here rather than by the loader, whose reasons are French.
        std::string content;
        const std::string path = file.path.toStdString();
        const boundedfile::Outcome outcome = boundedfile::read(path, content);
        if (!outcome.ok()) {
            *error = QStringLiteral("--load %1: %2")
                         .arg(file.path, QString::fromStdString(boundedfile::describeEnglish(outcome)));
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
            *error = QStringLiteral("--load %1: %2")
                         .arg(file.path, QString::fromStdString(englishtext::inEnglish(fault.text)));
            return false;
        }
        if (program.hasStart && !startFile.isEmpty()) {
            if (program.start != start)
                noteLines << QStringLiteral("--load %1: its start address %2 is not taken; the program starts at "
                                            "%3, from %4 (give --reg PC=%2 to start there)")
                                 .arg(file.path, hex(program.start, 4), hex(start, 4), startFile);
            program.hasStart = false;
        } else if (program.hasStart) {
            startFile = file.path;
            start = program.start;
        }
        // The start goes where Cnt takes it, by the controller's rule.
        controller.loadProgram(program);
        // The program's labels, from the symbol file the assembler wrote
        // beside it.
        const QFileInfo info(file.path);
        const QString symbols = info.dir().filePath(info.completeBaseName() + QStringLiteral(".sym"));
        if (QFileInfo(symbols).isFile() && QFileInfo(symbols) != info
            && !readSymbolFile(QStringLiteral("--load %1:").arg(file.path), symbols, error))
            return false;
    }
    return true;
}

bool CRunner::readSymbolFile(const QString &option, const QString &path, QString *error)
{
    std::string bytes;
    boundedfile::Options readOptions;
    readOptions.text = true;
    const boundedfile::Outcome outcome = boundedfile::read(path.toStdString(), bytes, readOptions);
    FileError fault;
    std::vector<CSymbolTable::Symbol> symbols;
    if (!outcome.ok()) {
        *error = QStringLiteral("%1 %2: %3").arg(option, path, QString::fromStdString(boundedfile::describeEnglish(outcome)));
        return false;
    }
    if (!CSymbolTable::parse(bytes, &symbols, &fault)) {
        *error = QStringLiteral("%1 %2: %3").arg(option, path, QString::fromStdString(englishtext::inEnglish(fault.text)));
        return false;
    }
    for (const CSymbolTable::Symbol &symbol : symbols)
        controller.symbols().addProgramSymbol(symbol.name, symbol.address);
    return true;
}

bool CRunner::resolve(const char *option, const RunAddress &address, uint16_t *value, QString *error)
{
    if (!address.isName) {
        *value = address.value;
        return true;
    }
    const std::optional<uint16_t> found = controller.symbols().addressOf(address.name.toStdString());
    if (!found) {
        *error = QStringLiteral("%1 %2: no symbol named %3 (symbols come from each program's .sym beside it, "
                                "--symbols and the monitor's)")
                     .arg(QLatin1String(option), address.text, address.name);
        return false;
    }
    *value = *found;
    return true;
}

bool CRunner::resolveAddresses(QString *error)
{
    for (const RunAddress &address : options.untilPcs) {
        uint16_t value = 0;
        if (!resolve("--until-pc", address, &value, error))
            return false;
        if (options.untilPcs.size() == 1) {
            pcStop = value;
            continue;
        }
        if (pcStops.empty())
            pcStops.assign(0x10000, 0);
        pcStops[value] = 1;
    }
    for (const RunDump &dump : options.dumps) {
        ResolvedDump resolved;
        if (!resolve("--dump", dump.start, &resolved.start, error) || !resolve("--dump", dump.end, &resolved.end, error))
            return false;
        if (resolved.end < resolved.start) {
            *error = QStringLiteral("--dump %1-%2: the end (%3) comes before the start (%4)")
                         .arg(dump.start.text, dump.end.text, hex(resolved.end, 4), hex(resolved.start, 4));
            return false;
        }
        dumps.push_back(resolved);
    }
    return true;
}

bool CRunner::writeBytesAndRegisters(QString *error)
{
    for (const RunSet &set : options.sets) {
        uint16_t address = 0;
        if (!resolve("--set", set.address, &address, error))
            return false;
        const uint32_t last = uint32_t(address) + uint32_t(set.bytes.size()) - 1;
        if (last > programloader::ramLast) {
            *error = QStringLiteral("--set %1: %2-%3 is outside the RAM (%4-%5)")
                         .arg(set.address.text, hex(address, 4), hex(last, 4), hex(programloader::ramFirst, 4),
                              hex(programloader::ramLast, 4));
            return false;
        }
        for (size_t i = 0; i < set.bytes.size(); ++i)
            controller.writeByte(uint16_t(address + i), set.bytes[i]);
    }
    for (const RunRegister &reg : options.registers) {
        uint16_t value = 0;
        if (!resolve("--reg", reg.value, &value, error))
            return false;
        if (!controller.setStartRegister(reg.reg, value)) {
            *error = QStringLiteral("--reg %1: the registers a program starts with are the built-in monitor's; "
                                    "this ROM has none")
                         .arg(QLatin1String(registers6809::describe(reg.reg).name));
            return false;
        }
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

// Called before the processor restarts at its reset vector: the registers
// are still those of the program that met the illegal opcode.
void CRunner::illegalInstruction(uint16_t address)
{
    illegalSeen = true;
    illegalAt = address;
    illegalCode = QString::fromStdString(programview::opcodeText(board, address));
    illegalRegisters = DebugRegisters::from(*board.cpu.registers());
    illegalRegisters.PC = address;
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

    keypadReadsSeen = board.pia->keypadReads;

    // Conditions met before the first instruction.
    const uint16_t firstPc = board.cpu.pc();
    if (executed >= instructionLimit)
        stop = options.hasInstructions && executed >= options.instructions ? Stop::Instructions : Stop::Limit;
    else if (firstPc == pcStop || (!pcStops.empty() && pcStops[firstPc]))
        stop = Stop::UntilPc;
    else if (options.untilSwi && programview::atProgramSwi(board))
        stop = Stop::UntilSwi;
    else
        checkAtHorizon();
    if (stop == Stop::Limit)
        limitName = QStringLiteral("max-instructions");

    while (stop == Stop::None) {
        const int64_t horizon = nextHorizon();
        // The common run (no trace, no per-instruction condition, no keys)
        // checks nothing it does not need.
        const bool checks = options.hasUntilDisplay || options.untilSwi || !pcStops.empty() || keysActive;
        if (traceFile)
            checks ? runSpan<true, true>(horizon) : runSpan<true, false>(horizon);
        else
            checks ? runSpan<false, true>(horizon) : runSpan<false, false>(horizon);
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

template <bool Trace, bool Checks>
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
        const uint16_t pc = registers.PC;
        if (pc == pcToStop) {
            stop = Stop::UntilPc;
            break;
        }
        if (Checks) {
            if (!pcStops.empty() && pcStops[pc]) {
                stop = Stop::UntilPc;
                break;
            }
            if (options.untilSwi && programview::atProgramSwi(board)) {
                stop = Stop::UntilSwi;
                break;
            }
        }
        board.iterate();
        ++count;
        if (Trace)
            writeTraceLine();
        if (count == limit) {
            if (options.hasInstructions && count == options.instructions) {
                stop = Stop::Instructions;
            } else {
                stop = Stop::Limit;
                limitName = QStringLiteral("max-instructions");
            }
            break;
        }
        if (Checks && (illegalSeen || checkAfterStep(pc)))
            break;
    }
    executed = count;
    // The illegal instruction wins over anything met in the same step.
    if (illegalSeen)
        stop = Stop::IllegalInstruction;
}

// The display and the keys, after an instruction that began at `pcBefore`.
// True when the span must end: a stop, or the keys are done with.
bool CRunner::checkAfterStep(uint16_t pcBefore)
{
    if (options.hasUntilDisplay && std::memcmp(lastLatches, board.pia->digit, sizeof lastLatches) != 0) {
        checkDisplay();
        if (stop != Stop::None)
            return true;
    }
    if (!keysActive)
        return false;
    // Whether this very instruction read the keypad.
    const bool keypadRead = board.pia->keypadReads != keypadReadsSeen;
    keypadReadsSeen = board.pia->keypadReads;
    controller.serviceInput();
    if (controller.startPending())
        return false; // keys wait for the start
    if (options.untilKeysDone) {
        // The monitor waiting for a key reads the keypad from the ROM; a
        // program scanning the keypad from the RAM is not the monitor
        // waiting, however often it reads.
        if (keypadRead && board.rom && board.rom->isSelected(pcBefore) && keyFeeder.machineWaitingAfterScript(board)) {
            stop = Stop::UntilKeysDone;
            return true;
        }
        return false;
    }
    if (keyFeeder.finished()) {
        keysActive = false;
        return true; // on without the feeder
    }
    return false;
}

int64_t CRunner::nextHorizon() const
{
    int64_t horizon = board.totalCycles + clockCheckCycles;
    if (options.hasCycles)
        horizon = std::min(horizon, options.cycles);
    if (options.hasMaxCycles)
        horizon = std::min(horizon, options.maxCycles);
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
    // The stop condition wins over a limit reached at the same count.
    if (options.hasCycles && board.totalCycles >= options.cycles) {
        stop = Stop::Cycles;
        return;
    }
    if (options.hasMaxCycles && board.totalCycles >= options.maxCycles) {
        stop = Stop::Limit;
        limitName = QStringLiteral("max-cycles");
        return;
    }
    if (options.hasUntilDisplay && !latchesKnown) {
        checkDisplay();
        if (stop != Stop::None)
            return;
    }
    if (keysActive)
        controller.serviceInput();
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
    case Stop::Limit:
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
    case Stop::UntilSwi: return "until-swi";
    case Stop::Limit: return "limit";
    case Stop::UntilDisplay: return "until-display";
    case Stop::UntilKeysDone: return "until-keys-done";
    case Stop::Timeout: return "timeout";
    case Stop::IllegalInstruction: return "illegal-instruction";
    }
    return "none";
}

QString CRunner::display() const
{
    return QString::fromStdString(shapeText(board.pia->digit, board.pia->digitWritten));
}

// The registers the report gives: the processor's, or, after an illegal
// instruction, those it had there (the processor has restarted since).
DebugRegisters CRunner::reportedRegisters() const
{
    if (stop == Stop::IllegalInstruction && wentBack == 0)
        return illegalRegisters;
    return DebugRegisters::from(*const_cast<CMC6809 &>(board.cpu).registers());
}

QString CRunner::textReport() const
{
    CBoard &machine = const_cast<CBoard &>(board);
    QString text;
    text += QStringLiteral("display: %1\n").arg(display());
    text += QStringLiteral("registers: %1\n").arg(registersText(reportedRegisters()));
    text += QStringLiteral("cycles: %1\n").arg(board.totalCycles);
    text += QStringLiteral("instructions: %1\n").arg(executed);
    text += QStringLiteral("stop: %1\n").arg(QLatin1String(stopName(stop)));
    if (stop == Stop::Limit)
        text += QStringLiteral("limit: %1\n").arg(limitName);
    if (stop == Stop::IllegalInstruction)
        text += QStringLiteral("illegal-instruction: %1 (opcode %2)\n").arg(hex(illegalAt, 4), illegalCode);
    if (options.hasRewind)
        text += QStringLiteral("rewound: %1\n").arg(wentBack);
    for (const ResolvedDump &dump : dumps) {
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
    const DebugRegisters r = reportedRegisters();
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

    QJsonArray dumpList;
    for (const ResolvedDump &dump : dumps) {
        QJsonArray bytes;
        for (unsigned address = dump.start; address <= dump.end; ++address)
            bytes.append(hex(machine.bus.readByte(uint16_t(address)), 2));
        QJsonObject entry;
        entry.insert(QStringLiteral("start"), hex(dump.start, 4));
        entry.insert(QStringLiteral("end"), hex(dump.end, 4));
        entry.insert(QStringLiteral("bytes"), bytes);
        dumpList.append(entry);
    }

    // The six digit latches as the program wrote them (active-low segments,
    // bit 0 g to bit 6 e); null for a digit never written, which is dark.
    QJsonArray segments;
    for (int digit = 0; digit < CMC6821::digitCount; ++digit)
        segments.append(board.pia->digitWritten & (1u << digit) ? QJsonValue(hex(board.pia->digit[digit], 2))
                                                                : QJsonValue(QJsonValue::Null));

    QJsonObject state;
    state.insert(QStringLiteral("display"), display());
    state.insert(QStringLiteral("segments"), segments);
    state.insert(QStringLiteral("registers"), registers);
    state.insert(QStringLiteral("cycles"), double(board.totalCycles));
    state.insert(QStringLiteral("instructions"), double(executed));
    state.insert(QStringLiteral("stop"), QLatin1String(stopName(stop)));
    if (stop == Stop::Limit)
        state.insert(QStringLiteral("limit"), limitName);
    if (stop == Stop::IllegalInstruction) {
        QJsonObject illegal;
        illegal.insert(QStringLiteral("address"), hex(illegalAt, 4));
        illegal.insert(QStringLiteral("opcode"), illegalCode);
        state.insert(QStringLiteral("illegal_instruction"), illegal);
    }
    if (options.hasRewind)
        state.insert(QStringLiteral("rewound"), double(wentBack));
    state.insert(QStringLiteral("dumps"), dumpList);
    return QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n';
}
