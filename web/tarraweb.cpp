// The binding between the machine and the web page: one object, WebMachine,
// that the page's JavaScript creates once and drives from
// requestAnimationFrame, plus the tables the page draws from (the keypad
// wiring, the segment wiring). Everything the page shows comes from the same
// rooms the desktop and tarrarun use; this file only turns their values into
// JavaScript ones and words nothing (the page holds the French texts).
#include "assembler.h"
#include "caseboard.h"
#include "debuglog.h"
#include "englishtext.h"
#include "exercisecheck.h"
#include "exercisefile.h"
#include "hexnumber.h"
#include "frontpanel.h"
#include "keyscript.h"
#include "listing.h"
#include "machinecontroller.h"
#include "opcodes.h"
#include "programloader.h"
#include "programview.h"
#include "registers6809.h"
#include "segmentfont.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

// The page's name of a key: its label, "blank" for the unlabelled one.
std::string keyName(const KeypadKey &key)
{
    return key.text[0] ? key.text : "blank";
}

const KeypadKey *keyNamed(const std::string &name)
{
    for (const KeypadKey &key : keypadKeys)
        if (keyName(key) == name)
            return &key;
    return nullptr;
}

// The debug log goes to the browser's console, as the desktop's goes to Qt's.
void logToConsole(const char *line)
{
    val::global("console").call<void>("debug", std::string(line));
}

// Bytes from a JavaScript Uint8Array (or anything array-like of numbers).
std::vector<uint8_t> bytesFrom(const val &array)
{
    return emscripten::convertJSArrayToNumberVector<uint8_t>(array);
}

val bytesTo(const uint8_t *data, size_t size)
{
    val array = val::global("Uint8Array").new_(size);
    array.call<void>("set", val(emscripten::typed_memory_view(size, data)));
    return array;
}

} // namespace

// What the controller reports, kept for the page to fetch at its next frame
// (the page polls; nothing calls into JavaScript from inside a tick).
class WebListener : public CMachineListener
{
public:
    void displayRefreshDue() override { ++refreshCount; }
    void recordingEnded() override { recordingQuiet = true; }
    void frequencyMeasured(int64_t kiloHertz) override { lastKiloHertz = kiloHertz; }
    void illegalInstruction(uint16_t address) override
    {
        lastIllegalAddress = address;
        ++illegalCount;
    }
    void processorHeldChanged(bool held) override { heldChanged |= held; }
    void tapeEnded() override { tapeEndedSeen = true; }
    // An input at a past point would drop more than a second of recorded
    // future: the page asks its user (a synchronous question, as the
    // desktop's box); without an answerer the input goes ahead.
    bool futureMayBeDropped(int64_t cycles) override
    {
        if (futureQuestion.isUndefined() || futureQuestion.isNull())
            return true;
        return futureQuestion(double(cycles)).as<bool>();
    }

    val futureQuestion = val::undefined();
    int refreshCount = 0;
    bool recordingQuiet = false;
    int64_t lastKiloHertz = 0;
    uint16_t lastIllegalAddress = 0;
    unsigned illegalCount = 0;
    bool heldChanged = false;
    bool tapeEndedSeen = false;
};

class WebMachine
{
public:
    WebMachine()
    {
        controller.setListener(&listener);
        listing.setSymbols([this](uint16_t address) { return controller.symbols().nameAt(address); });
    }
    ~WebMachine() { controller.setListener(nullptr); }
    WebMachine(const WebMachine &) = delete;
    WebMachine &operator=(const WebMachine &) = delete;

    // ---- Running -------------------------------------------------------
    // One 4 ms tick of the desktop's run loop (ten batches at the budget
    // of the speed chosen), then the input due.
    void tick() { controller.tick(); }
    // At least `cycles` cycles of whole instructions, input served as on
    // the desktop; returns the cycles run.
    double runCycles(double cycles)
    {
        return double(controller.runCycles(int64_t(cycles)));
    }
    // Exactly `count` iterations of the board, free of the debugger, the
    // input served while any is due; returns the cycles they took. For
    // measuring the emulation's own speed.
    double runInstructions(double count)
    {
        CBoard &board = controller.board;
        const int64_t start = board.totalCycles;
        for (int64_t i = 0; i < int64_t(count); ++i) {
            board.iterate();
            if (controller.inputActive())
                controller.serviceInput();
        }
        return double(board.totalCycles - start);
    }
    void setSpeed(int factor)
    {
        if (factor == CRunLoop::maximumSpeed || CRunLoop::isSpeedChoice(factor))
            controller.setSpeed(factor);
    }
    int speed() const { return controller.speed(); }
    double totalCycles() const { return double(controller.totalCycles()); }
    double kiloHertz() const { return double(listener.lastKiloHertz); }
    // Display refreshes the run loop has asked for so far (every twenty
    // ticks): the page repaints when the count moves.
    int refreshes() const { return listener.refreshCount; }

    // ---- Front panel ------------------------------------------------------
    bool press(const std::string &name)
    {
        if (name == "NMI") {
            controller.nmi();
            return true;
        }
        if (name == "Rst") {
            controller.reset();
            return true;
        }
        const KeypadKey *key = keyNamed(name);
        if (!key)
            return false;
        controller.pressKey(*key);
        return true;
    }
    bool keyWaiting(const std::string &name) const
    {
        const KeypadKey *key = keyNamed(name);
        return key && controller.keyWaiting(key->row, key->bit);
    }
    // One bit per key of keypadTable() (bit i: its i-th key) whose press
    // the machine has not read yet: the page shows them held down.
    int waitingKeys() const
    {
        if (controller.board.keypad.idle())
            return 0;
        int mask = 0;
        for (int i = 0; i < int(std::size(keypadKeys)); ++i)
            if (controller.keyWaiting(keypadKeys[i].row, keypadKeys[i].bit))
                mask |= 1 << i;
        return mask;
    }
    void nmi() { controller.nmi(); }
    void reset() { controller.reset(); }
    void clearRamAndReset() { controller.clearRamAndReset(); }
    val latches() const
    {
        val list = val::array();
        for (uint8_t latch : controller.displayLatches())
            list.call<void>("push", int(latch));
        return list;
    }
    // The digits written since the machine was assembled, one bit each: a
    // digit never written stays dark, as on the desktop.
    int digitsWritten() const { return controller.board.pia->digitWritten; }
    // The display as tarrarun prints it: by shape.
    std::string displayText() const { return shapeText(controller.displayLatches()); }
    // A new machine with this image in the EPROM (RAM afresh). False when
    // the image is empty, or when, at a past point, the user keeps the
    // recorded future instead.
    bool loadRomBytes(const val &array)
    {
        const std::vector<uint8_t> image = bytesFrom(array);
        if (image.empty() || !controller.mayTakeInput())
            return false;
        controller.loadRom(image.data(), image.size());
        return true;
    }
    bool loadBuiltinRom()
    {
        if (!controller.mayTakeInput())
            return false;
        controller.loadBuiltinRom();
        return true;
    }
    // "ADDR COUNT" for the illegal instructions met since the last call,
    // "held ADDR" when the controller has held the processor; empty when
    // neither.
    std::string illegalReport()
    {
        std::string report;
        char text[32];
        if (listener.heldChanged && controller.processorHeld()) {
            std::snprintf(text, sizeof text, "held %04X", unsigned(controller.heldAddress()));
            report = text;
        } else if (listener.illegalCount > 0) {
            std::snprintf(text, sizeof text, "%04X %u", unsigned(listener.lastIllegalAddress), listener.illegalCount);
            report = text;
        }
        listener.heldChanged = false;
        listener.illegalCount = 0;
        return report;
    }

    // ---- Programs, symbols, key scripts -------------------------------------
    // A program file's content by its name, as "Charger programme" reads
    // it: S-records or Intel HEX, or raw binary at `address` (-1: the page
    // must ask for one first). Returns {ok, message, needsAddress, start}.
    val loadProgramFile(const val &array, const std::string &name, int address)
    {
        const std::vector<uint8_t> bytes = bytesFrom(array);
        const std::string content(bytes.begin(), bytes.end());
        programloader::Program program;
        programloader::Error error;
        val result = val::object();
        result.set("needsAddress", false);
        bool ok;
        if (programloader::formatFor(name, content) == programloader::Format::Binary) {
            if (address < 0) {
                result.set("ok", false);
                result.set("needsAddress", true);
                result.set("message", std::string());
                return result;
            }
            ok = programloader::parseBinary(content, uint32_t(address), &program, &error);
        } else {
            ok = programloader::parseText(content, &program, &error);
        }
        result.set("ok", ok);
        if (!ok) {
            result.set("message", error.text);
            return result;
        }
        placeProgram(program, result);
        lastProgramKind = LastProgram::File;
        lastProgramName = name;
        return result;
    }
    // The RAM range first..last as S-records with that start address, as
    // "Sauver programme" writes it; empty when the range is not in RAM.
    std::string programRecords(int first, int last, int start, const std::string &name)
    {
        if (first < programloader::ramFirst || last > programloader::ramLast || last < first || start < 0 || start > 0xFFFF)
            return std::string();
        return programloader::writeSRecords(controller.ram(), uint16_t(first), uint16_t(last), uint16_t(start), name);
    }
    // Replaces the program's symbols; {ok, message}.
    val loadSymbols(const std::string &text)
    {
        FileError error;
        val result = val::object();
        const bool ok = controller.symbols().readText(text, &error);
        result.set("ok", ok);
        result.set("message", ok ? std::to_string(controller.symbols().programSymbols().size()) : error.text);
        return result;
    }
    // Types a key script (a listing's lines as the monitor's Mem function
    // takes them); {ok, message} with the French reason of a refusal.
    val typeKeys(const std::string &text)
    {
        keyscript::Options options;
        options.listingLines = true;
        KeyScript script = keyscript::parse(text, options);
        val result = val::object();
        result.set("ok", script.ok());
        result.set("message", script.ok() ? std::string() : script.error.messageFrench());
        result.set("messageEnglish", script.ok() ? std::string() : script.error.message());
        if (script.ok())
            controller.typeScript(std::move(script.items));
        return result;
    }
    void cancelTyping() { controller.cancelTyping(); }
    bool typing() const { return controller.typing(); }
    int typedKeys() const { return controller.typist().completed(); }
    int keysToType() const { return controller.typist().total(); }

    // ---- Memory -------------------------------------------------------------
    val peek(int address, int count)
    {
        std::vector<uint8_t> bytes(size_t(std::max(0, count)));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = controller.readByte(uint16_t(address + int(i)));
        return bytesTo(bytes.data(), bytes.size());
    }
    // Through the bus, as the processor writes (ROM stays as it is);
    // answers what reads back.
    int poke(int address, int value)
    {
        controller.writeByte(uint16_t(address), uint8_t(value));
        return controller.readByte(uint16_t(address));
    }
    val ramImage() { return bytesTo(controller.ram(), CRAM6116::memorySize); }
    bool loadRamImage(const val &array)
    {
        const std::vector<uint8_t> bytes = bytesFrom(array);
        if (bytes.size() != size_t(CRAM6116::memorySize))
            return false;
        // At a past point the recorded future goes first (or the image
        // does not go in, when the user keeps that future).
        if (!controller.mayTakeInput())
            return false;
        std::memcpy(controller.ram(), bytes.data(), bytes.size());
        controller.ramChanged();
        return true;
    }

    // ---- Registers ------------------------------------------------------------
    val registers()
    {
        val result = val::object();
        const CMC6809Registers &regs = controller.registers();
        for (const registers6809::Description &r : registers6809::registers)
            result.set(r.name, int(registers6809::valueIn(regs, r.id)));
        return result;
    }
    std::string setRegister(const std::string &name, int value)
    {
        const registers6809::Description *r = registers6809::fromName(name);
        if (!r)
            return "unknown";
        if (value < 0)
            return "too large";
        switch (controller.setRegister(r->id, uint32_t(value))) {
        case CMachineController::RegisterEdit::Done: return "";
        case CMachineController::RegisterEdit::NotStopped: return "running";
        case CMachineController::RegisterEdit::TooLarge: return "too large";
        case CMachineController::RegisterEdit::Refused: return "refused";
        }
        return "";
    }

    // ---- Assembler -----------------------------------------------------------
    // Assembles the source; the result stays for loadAssembled().
    val assemble(const std::string &source)
    {
        AssemblerOptions options;
        options.keepListing = false;
        lastAssembly = CAssembler(options).assemble(source);
        val errors = val::array();
        for (const AssemblerError &error : lastAssembly.errors) {
            val entry = val::object();
            entry.set("line", error.line);
            entry.set("column", error.column);
            entry.set("message", error.message);
            errors.call<void>("push", entry);
        }
        val result = val::object();
        result.set("ok", lastAssembly.ok());
        result.set("errors", errors);
        result.set("lowest", lastAssembly.lowest);
        result.set("highest", lastAssembly.highest);
        result.set("entry", lastAssembly.entry);
        return result;
    }
    // Loads the last assembly as "Charger programme" loads a file (all or
    // nothing, RAM only), with its labels as the program's symbols and its
    // lines for the debugger; {ok, message, start}.
    val loadAssembled()
    {
        val result = val::object();
        programloader::Program program;
        for (int address = 0; address < 0x10000; ++address) {
            if (!lastAssembly.written[size_t(address)])
                continue;
            if (program.blocks.empty() || program.blocks.back().last() != uint16_t(address - 1))
                program.blocks.push_back({uint16_t(address), {}});
            program.blocks.back().bytes.push_back(lastAssembly.memory[size_t(address)]);
        }
        if (!lastAssembly.ok() || program.blocks.empty()) {
            result.set("ok", false);
            result.set("message", std::string());
            return result;
        }
        for (const programloader::Block &block : program.blocks)
            if (block.address < programloader::ramFirst || block.last() > programloader::ramLast
                || block.last() < block.address) {
                result.set("ok", false);
                result.set("message", std::string("outside"));
                result.set("address", int(std::max<int>(block.address, programloader::ramLast + 1)));
                return result;
            }
        program.hasStart = true;
        program.start = uint16_t(lastAssembly.entry >= 0 ? lastAssembly.entry : lastAssembly.lowest);
        result.set("ok", true);
        placeProgram(program, result);
        lastProgramKind = LastProgram::Source;
        lastProgramName = "source";
        controller.symbols().clearProgramSymbols();
        for (const auto &[name, value] : lastAssembly.symbols)
            if (value >= 0 && value <= 0xFFFF)
                controller.symbols().addProgramSymbol(name, uint16_t(value));
        std::vector<CLineMap::Entry> entries;
        for (const LineMapEntry &e : lastAssembly.lineMap)
            entries.push_back({e.address, e.size, e.file, e.line});
        controller.debugSession().lines.assign(lastAssembly.files, entries);
        return result;
    }
    // Starts the program as the desktop's editor does: NMI stops whatever
    // runs, then the start goes into the monitor's saved PC and Cnt runs it.
    bool runProgram(int start)
    {
        if (!programloader::hasBuiltinMonitor(controller.board))
            return false;
        // A debugger holding the processor would hold the keys too.
        if (controller.isDebuggerAttached())
            controller.debugControl().setMode(CDebugControl::Mode::Run);
        return controller.launchProgram(uint16_t(start & 0xFFFF));
    }

    // ---- Tape -------------------------------------------------------------------
    bool tapePlaying() const { return controller.tapePlaying(); }
    bool tapeRecording() const { return controller.tapeRecording(); }
    // A recording has been quiet long enough to be saved (asked once per
    // quiet spell, as the desktop's question).
    bool takeRecordingEnded()
    {
        const bool ended = listener.recordingQuiet;
        listener.recordingQuiet = false;
        return ended;
    }
    bool takeTapeEnded()
    {
        const bool ended = listener.tapeEndedSeen;
        listener.tapeEndedSeen = false;
        return ended;
    }
    std::string tapeText() const { return controller.tapeText(); }
    void endRecording() { controller.endRecording(); }
    void playTape(const std::string &text) { controller.playTape(text); }
    void stopTape() { controller.stopTape(); }
    int tapeProgress() const { return controller.board.cassette.progressPercent(); }

    // ---- Debugger -----------------------------------------------------------------
    // While attached, every instruction goes through the debugger's control,
    // at a tenth of the pace, as on the desktop.
    void setDebuggerAttached(bool attached)
    {
        controller.setDebuggerAttached(attached);
        // The run loop reads the debugger's visibility only at its budget
        // phase; a breakpoint set now must hold from the next instruction.
        controller.runLoop.debugVisible = attached;
    }
    bool isStopped() const { return controller.isStopped(); }
    void debugRun()
    {
        controller.debugSession().resumeFromStop();
        controller.debugControl().setMode(CDebugControl::Mode::Run);
        controller.noteUserInput();
    }
    void debugStop()
    {
        controller.debugControl().stopExecution();
        controller.noteUserInput();
    }
    void debugStep()
    {
        controller.debugControl().setMode(CDebugControl::Mode::StepByStep);
        controller.debugControl().requestStep();
        controller.noteUserInput();
    }
    // A call runs whole and stops at the instruction after it; any other
    // instruction is one step.
    void debugStepOver()
    {
        CBoard &board = controller.board;
        const uint16_t pc = board.cpu.pc();
        int page = 0;
        uint8_t opcode = board.bus.peekByte(pc);
        if (opcode == 0x10 || opcode == 0x11) {
            page = opcode == 0x10 ? 1 : 2;
            opcode = board.bus.peekByte(uint16_t(pc + 1));
        }
        if (instructionFlow(page, opcode) == InstructionFlow::Call) {
            controller.debugControl().setMode(CDebugControl::Mode::StepByStep);
            controller.debugSession().runTo(listing.nextAddress(board.bus, pc));
            controller.noteUserInput();
        } else {
            debugStep();
        }
    }
    void debugStepOut()
    {
        controller.debugSession().stepOut();
        controller.noteUserInput();
    }
    bool toggleBreakpoint(int address) { return controller.debugSession().breakpoints.toggle(uint16_t(address)); }
    val breakpoints()
    {
        val list = val::array();
        for (const CBreakpoint &breakpoint : controller.debugSession().breakpoints.list())
            list.call<void>("push", int(breakpoint.address));
        return list;
    }
    std::string stopText() const { return const_cast<CMachineController &>(controller).debugSession().stopText(); }
    // `count` instructions from `top` (-1: a few before the PC), each row
    // {kind, address, text, next, breakpoint}, with the symbols' labels.
    val listingRows(int top, int count)
    {
        CBoard &board = controller.board;
        const uint16_t pc = board.cpu.pc();
        const uint16_t from = top < 0 ? listing.topBefore(board.bus, pc, 3) : uint16_t(top);
        listing.build(board.bus, from, count, pc, &controller.debugSession().breakpoints);
        val rows = val::array();
        for (const ListingRow &row : listing.rows()) {
            val entry = val::object();
            entry.set("label", row.kind == ListingRow::Label);
            entry.set("address", int(row.address));
            entry.set("text", row.text);
            entry.set("next", row.isNext);
            entry.set("breakpoint", row.breakpoint);
            rows.call<void>("push", entry);
        }
        return rows;
    }
    // The address of a name, program's symbols first; -1 when none.
    // ---- Exercises ------------------------------------------------------------
    // The cases of an exercise file (its TOML text) run by the desktop's
    // engine on the program last put in: the assembled source or the
    // program file last loaded, with the program's symbols; when neither
    // was, what the user RAM holds, started at the monitor's saved PC.
    // {ok, message, messageEnglish} for a refused file; otherwise {ok,
    // title, checked ("source", "file" or "memory"), name, start, cases:
    // [{name, passed, hidden, points, maxPoints, reason, reasonEnglish}]}.
    val checkExercise(const std::string &text)
    {
        val result = val::object();
        auto read = std::make_unique<exercise::Exercise>();
        exercise::ReadError error;
        if (!exercise::parse(text, read.get(), &error)) {
            result.set("ok", false);
            result.set("message", error.textFrench());
            result.set("messageEnglish", error.text());
            return result;
        }
        checkedExercise = std::move(read);
        checkedSolution = exercise::Solution();
        checkedSolution.ready = true;
        if (lastProgramKind != LastProgram::None) {
            checkedSolution.file = lastProgramName;
            checkedSolution.program = lastProgram;
            result.set("checked", std::string(lastProgramKind == LastProgram::Source ? "source" : "file"));
        } else {
            checkedSolution.file = "memory";
            exercise::ProgramBlock block;
            block.address = 0;
            block.bytes.assign(controller.board.ram->storage(), controller.board.ram->storage() + userRamLast + 1);
            checkedSolution.program.blocks.push_back(std::move(block));
            checkedSolution.program.hasStart = programloader::hasBuiltinMonitor(controller.board);
            checkedSolution.program.start = programview::savedRegister(controller.board, registers6809::Register::PC);
            result.set("checked", std::string("memory"));
        }
        for (const CSymbolTable::Symbol &symbol : controller.symbols().programSymbols())
            checkedSolution.program.symbols.emplace(symbol.name, symbol.address);
        const exercise::SolutionResult checked = exercise::check(*checkedExercise, checkedSolution);
        result.set("ok", true);
        result.set("title", checkedExercise->title);
        result.set("name", lastProgramName);
        result.set("start", int(checkedSolution.program.start));
        val cases = val::array();
        for (const exercise::CaseResult &entry : checked.cases) {
            val row = val::object();
            row.set("name", entry.name);
            row.set("passed", entry.passed);
            row.set("hidden", entry.hidden);
            row.set("points", entry.points);
            row.set("maxPoints", entry.maxPoints);
            row.set("reason", entry.reason);
            row.set("reasonEnglish", entry.reasonEnglish);
            cases.call<void>("push", row);
        }
        result.set("cases", cases);
        return result;
    }
    // A case of the exercise last checked set up on this machine, as the
    // desktop's "Ouvrir dans le débogueur" does: the built-in monitor's
    // cold start, the program and the case's bytes and registers, Cnt
    // pressed; the processor then held before the program's first
    // instruction. {ok, message, messageEnglish}.
    val openCase(int index)
    {
        val result = val::object();
        if (!checkedExercise || index < 0 || index >= int(checkedExercise->cases.size())) {
            result.set("ok", false);
            result.set("message", std::string("aucun cas"));
            result.set("messageEnglish", std::string("no such case"));
            return result;
        }
        controller.cancelTyping();
        controller.loadBuiltinRom();
        CCaseBoard machine(controller.board);
        exercise::Words why;
        const bool ready = exercise::setUpCase(*checkedExercise, checkedExercise->cases[size_t(index)],
                                               checkedSolution.program, machine, &why);
        controller.board.inputChanged();
        controller.noteUserInput();
        result.set("ok", ready);
        result.set("message", why.french);
        result.set("messageEnglish", why.english);
        if (ready) {
            controller.debugControl().stopExecution();
            controller.debugControl().stopped = true;
        }
        return result;
    }

    int symbolAddress(const std::string &name)
    {
        const std::optional<uint16_t> address = controller.symbols().addressOf(name);
        return address ? int(*address) : -1;
    }
    // The first name of an address, the program's before the monitor's;
    // empty when none.
    std::string symbolAt(int address) { return controller.symbols().nameAt(uint16_t(address)); }
    // The first address of a line of the source last assembled; -1 when
    // the line wrote no byte (a comment, a label alone, a directive).
    int lineAddress(int line) const
    {
        return const_cast<CMachineController &>(controller).debugSession().lines.firstAddress(0, line);
    }
    // Runs to the first instruction of another source line (a call made on
    // the way runs whole with `over`); false when no program assembled here
    // has a line map.
    bool debugStepLine(bool over)
    {
        const bool started = controller.debugSession().stepLine(over);
        controller.noteUserInput();
        return started;
    }

    // ---- Watchpoints --------------------------------------------------------------
    // A range (a last below the first wraps past FFFF) watched for `kind`:
    // 1 reads, 2 writes, 3 both. Returns its index, -1 for another kind.
    int addWatchpoint(int first, int last, int kind)
    {
        if (kind < int(WatchKind::Read) || kind > int(WatchKind::Access))
            return -1;
        return controller.debugSession().watchpoints.add(uint16_t(first), uint16_t(last), WatchKind(kind));
    }
    void removeWatchpoint(int index)
    {
        CWatchpoints &watchpoints = controller.debugSession().watchpoints;
        if (index >= 0 && index < int(watchpoints.list().size()))
            watchpoints.remove(index);
    }
    void setWatchpointEnabled(int index, bool enabled)
    {
        CWatchpoints &watchpoints = controller.debugSession().watchpoints;
        if (index >= 0 && index < int(watchpoints.list().size()))
            watchpoints.setEnabled(index, enabled);
    }
    // Each {first, last, kind, enabled, hits}, in the list's order.
    val watchpoints()
    {
        val list = val::array();
        for (const CWatchpoint &w : controller.debugSession().watchpoints.list()) {
            val entry = val::object();
            entry.set("first", int(w.first));
            entry.set("last", int(w.last));
            entry.set("kind", int(w.kind));
            entry.set("enabled", w.enabled);
            entry.set("hits", int(w.hits));
            list.call<void>("push", entry);
        }
        return list;
    }

    // ---- History ----------------------------------------------------------------------
    // Kept while the debugger pane is shown, as while the desktop's
    // debugger window is open; off, the machine first comes back to its
    // newest state.
    void setHistoryRecording(bool on) { controller.setHistoryRecording(on); }
    // {recording, oldest, newest, current, cycles, inPast}: positions count
    // executed instructions; cycles is the machine's count where it stands.
    val historyState()
    {
        val state = val::object();
        const CHistory *history = controller.history();
        state.set("recording", history != nullptr);
        state.set("oldest", history ? double(history->oldest()) : 0.0);
        state.set("newest", history ? double(history->newest()) : 0.0);
        state.set("current", history ? double(history->current()) : 0.0);
        state.set("inPast", history && history->inPast());
        state.set("cycles", double(controller.totalCycles()));
        return state;
    }
    // One instruction back; at the oldest recorded point the machine is
    // only held where it is, as after any move. False there (or with no
    // history).
    bool stepBack()
    {
        const CHistory *history = controller.history();
        if (!history)
            return false;
        const bool room = history->current() > history->oldest();
        controller.stepBack(room ? 1 : 0);
        return room;
    }
    // Back to the previous stop: "breakpoint", "watchpoint", "start" (none
    // before: the oldest point), "" with no history.
    std::string runBackToStop()
    {
        switch (controller.runBackToStop()) {
        case CMachineController::BackStop::Breakpoint: return "breakpoint";
        case CMachineController::BackStop::Watchpoint: return "watchpoint";
        case CMachineController::BackStop::HistoryStart: return "start";
        case CMachineController::BackStop::NotRecording: return "";
        }
        return "";
    }
    void goToPresent() { controller.goToPresent(); }
    double goToPosition(double position) { return double(controller.goToPosition(int64_t(position))); }
    // Back to just before the last instruction that wrote a byte from
    // `first` to `last`; false, and no move, when the history holds none.
    bool goToLastWrite(int first, int last) { return controller.goToLastWrite(uint16_t(first), uint16_t(last)); }
    // The page's answer to "drop the recorded future?": a function of the
    // cycles it would drop, returning true to go ahead.
    void setFutureQuestion(val answer) { listener.futureQuestion = std::move(answer); }

    // The source line (1-based) that wrote the byte at the PC; 0 for none.
    int sourceLineAtPc()
    {
        const CLineMap::Location location = controller.debugSession().lines.at(controller.board.cpu.pc());
        return location.valid() ? location.line : 0;
    }

private:
    void placeProgram(const programloader::Program &program, val &result)
    {
        const CMachineController::ProgramStart start = controller.loadProgram(program);
        lastProgram = exercise::Program();
        for (const programloader::Block &block : program.blocks)
            lastProgram.blocks.push_back({block.address, std::vector<uint8_t>(block.bytes.begin(), block.bytes.end())});
        lastProgram.hasStart = program.hasStart;
        lastProgram.start = program.start;
        result.set("message", programloader::describe(program));
        result.set("start", program.hasStart ? int(program.start) : -1);
        result.set("startPlaced", start == CMachineController::ProgramStart::Monitor);
    }

    // The monitor's own RAM (stack, variables, display buffer) is no part
    // of a program in memory.
    static constexpr uint16_t userRamLast = 0x077F;
    enum class LastProgram { None, Source, File };
    LastProgram lastProgramKind = LastProgram::None;
    std::string lastProgramName;
    exercise::Program lastProgram;
    std::unique_ptr<exercise::Exercise> checkedExercise;
    exercise::Solution checkedSolution;

    CMachineController controller;
    WebListener listener;
    CListing listing;
    AssemblerResult lastAssembly;
};

namespace {

// The keypad as the page builds it: name, label, matrix row and bit, and the
// PC key that presses it.
val keypadTable()
{
    val list = val::array();
    for (const KeypadKey &key : keypadKeys) {
        val entry = val::object();
        entry.set("name", keyName(key));
        entry.set("text", std::string(key.text));
        entry.set("row", int(key.row));
        entry.set("bit", int(key.bit));
        entry.set("keyboard", key.keyboard ? std::string(1, key.keyboard) : std::string());
        list.call<void>("push", entry);
    }
    return list;
}

// The latch bit of each segment, a to g.
val segmentTable()
{
    val list = val::array();
    for (uint8_t bit : segmentBits)
        list.call<void>("push", int(bit));
    return list;
}

std::string latchesText(const val &array)
{
    const std::vector<uint8_t> bytes = bytesFrom(array);
    uint8_t latches[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), 6), latches);
    return shapeText(latches);
}

} // namespace

EMSCRIPTEN_BINDINGS(tarrabox)
{
    debuglog::setSink(&logToConsole);
    emscripten::function("keypadTable", &keypadTable);
    emscripten::function("segmentTable", &segmentTable);
    emscripten::function("shapeText", &latchesText);
    emscripten::function("inEnglish", &englishtext::inEnglish);
    emscripten::class_<WebMachine>("WebMachine")
        .constructor<>()
        .function("tick", &WebMachine::tick)
        .function("runCycles", &WebMachine::runCycles)
        .function("runInstructions", &WebMachine::runInstructions)
        .function("setSpeed", &WebMachine::setSpeed)
        .function("speed", &WebMachine::speed)
        .function("totalCycles", &WebMachine::totalCycles)
        .function("kiloHertz", &WebMachine::kiloHertz)
        .function("refreshes", &WebMachine::refreshes)
        .function("press", &WebMachine::press)
        .function("keyWaiting", &WebMachine::keyWaiting)
        .function("waitingKeys", &WebMachine::waitingKeys)
        .function("nmi", &WebMachine::nmi)
        .function("reset", &WebMachine::reset)
        .function("clearRamAndReset", &WebMachine::clearRamAndReset)
        .function("latches", &WebMachine::latches)
        .function("digitsWritten", &WebMachine::digitsWritten)
        .function("displayText", &WebMachine::displayText)
        .function("loadRomBytes", &WebMachine::loadRomBytes)
        .function("loadBuiltinRom", &WebMachine::loadBuiltinRom)
        .function("checkExercise", &WebMachine::checkExercise)
        .function("openCase", &WebMachine::openCase)
        .function("illegalReport", &WebMachine::illegalReport)
        .function("loadProgramFile", &WebMachine::loadProgramFile)
        .function("programRecords", &WebMachine::programRecords)
        .function("loadSymbols", &WebMachine::loadSymbols)
        .function("typeKeys", &WebMachine::typeKeys)
        .function("cancelTyping", &WebMachine::cancelTyping)
        .function("typing", &WebMachine::typing)
        .function("typedKeys", &WebMachine::typedKeys)
        .function("keysToType", &WebMachine::keysToType)
        .function("peek", &WebMachine::peek)
        .function("poke", &WebMachine::poke)
        .function("ramImage", &WebMachine::ramImage)
        .function("loadRamImage", &WebMachine::loadRamImage)
        .function("registers", &WebMachine::registers)
        .function("setRegister", &WebMachine::setRegister)
        .function("assemble", &WebMachine::assemble)
        .function("loadAssembled", &WebMachine::loadAssembled)
        .function("runProgram", &WebMachine::runProgram)
        .function("tapePlaying", &WebMachine::tapePlaying)
        .function("tapeRecording", &WebMachine::tapeRecording)
        .function("takeRecordingEnded", &WebMachine::takeRecordingEnded)
        .function("takeTapeEnded", &WebMachine::takeTapeEnded)
        .function("tapeText", &WebMachine::tapeText)
        .function("endRecording", &WebMachine::endRecording)
        .function("playTape", &WebMachine::playTape)
        .function("stopTape", &WebMachine::stopTape)
        .function("tapeProgress", &WebMachine::tapeProgress)
        .function("setDebuggerAttached", &WebMachine::setDebuggerAttached)
        .function("isStopped", &WebMachine::isStopped)
        .function("debugRun", &WebMachine::debugRun)
        .function("debugStop", &WebMachine::debugStop)
        .function("debugStep", &WebMachine::debugStep)
        .function("debugStepOver", &WebMachine::debugStepOver)
        .function("debugStepOut", &WebMachine::debugStepOut)
        .function("toggleBreakpoint", &WebMachine::toggleBreakpoint)
        .function("breakpoints", &WebMachine::breakpoints)
        .function("stopText", &WebMachine::stopText)
        .function("listingRows", &WebMachine::listingRows)
        .function("symbolAddress", &WebMachine::symbolAddress)
        .function("symbolAt", &WebMachine::symbolAt)
        .function("lineAddress", &WebMachine::lineAddress)
        .function("debugStepLine", &WebMachine::debugStepLine)
        .function("sourceLineAtPc", &WebMachine::sourceLineAtPc)
        .function("addWatchpoint", &WebMachine::addWatchpoint)
        .function("removeWatchpoint", &WebMachine::removeWatchpoint)
        .function("setWatchpointEnabled", &WebMachine::setWatchpointEnabled)
        .function("watchpoints", &WebMachine::watchpoints)
        .function("setHistoryRecording", &WebMachine::setHistoryRecording)
        .function("historyState", &WebMachine::historyState)
        .function("stepBack", &WebMachine::stepBack)
        .function("runBackToStop", &WebMachine::runBackToStop)
        .function("goToPresent", &WebMachine::goToPresent)
        .function("goToPosition", &WebMachine::goToPosition)
        .function("goToLastWrite", &WebMachine::goToLastWrite)
        .function("setFutureQuestion", &WebMachine::setFutureQuestion);
}
