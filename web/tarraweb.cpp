// The binding between the machine and the web page: one object, WebMachine,
// that the page's JavaScript creates once and drives from
// requestAnimationFrame, plus the tables the page draws from (the keypad
// wiring, the segment wiring). Everything the page shows comes from the same
// rooms the desktop and tarrarun use; this file only turns their values into
// JavaScript ones and words nothing (the page holds the French texts).
#include "assembler.h"
#include "board.h"
#include "builtinmonitor.h"
#include "debugcontrol.h"
#include "debuglog.h"
#include "debugsession.h"
#include "frontpanel.h"
#include "opcodes.h"
#include "registers6809.h"
#include "runloop.h"
#include "segmentfont.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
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

class WebMachine
{
public:
    WebMachine()
    {
        control.session = &session;
        runLoop.debuggerVisible = [this] { return debuggerAttached; };
        runLoop.refreshDisplay = [this] { ++refreshCount; };
        runLoop.recordingEnded = [this] { recordingQuiet = true; };
        runLoop.frequencyMeasured = [this](int64_t kiloHertz) { lastKiloHertz = kiloHertz; };
        board.cpu.setIllegalInstructionHandler(&WebMachine::illegalInstructionSeen, this);
        loadRom(builtinmonitor::image, size_t(builtinmonitor::imageSize));
    }
    ~WebMachine() { board.cpu.setIllegalInstructionHandler(nullptr, nullptr); }
    WebMachine(const WebMachine &) = delete;
    WebMachine &operator=(const WebMachine &) = delete;

    // ---- Running -------------------------------------------------------
    // One 4 ms tick of the desktop's run loop (ten batches at the budget
    // of the speed chosen), then the key waiting, if any.
    void tick()
    {
        runLoop.tick();
        board.keypad.service(board);
    }
    // At least `cycles` cycles of whole instructions, the keys served after
    // each; returns the cycles run.
    double runCycles(double cycles)
    {
        const int64_t start = board.totalCycles;
        const int64_t end = start + int64_t(cycles);
        while (board.totalCycles < end && !board.processorHeld) {
            if (debuggerAttached) {
                control.iterate(board);
                if (control.stopped)
                    break;
            } else {
                board.iterate();
            }
            if (!board.keypad.idle())
                board.keypad.service(board);
        }
        return double(board.totalCycles - start);
    }
    // Exactly `count` iterations of the board, free of the debugger, the
    // keys served as they are read; returns the cycles they took. For
    // measuring the emulation's own speed.
    double runInstructions(double count)
    {
        const int64_t start = board.totalCycles;
        for (int64_t i = 0; i < int64_t(count); ++i) {
            board.iterate();
            if (!board.keypad.idle())
                board.keypad.service(board);
        }
        return double(board.totalCycles - start);
    }
    void setSpeed(int factor)
    {
        if (factor == CRunLoop::maximumSpeed || CRunLoop::isSpeedChoice(factor))
            runLoop.setSpeed(factor);
    }
    int speed() const { return runLoop.speed; }
    double totalCycles() const { return double(board.totalCycles); }
    double kiloHertz() const { return double(lastKiloHertz); }
    // Display refreshes the run loop has asked for so far (every twenty
    // ticks): the page repaints when the count moves.
    int refreshes() const { return refreshCount; }

    // ---- Front panel ------------------------------------------------------
    bool press(const std::string &name)
    {
        if (name == "NMI") {
            nmi();
            return true;
        }
        if (name == "Rst") {
            reset();
            return true;
        }
        const KeypadKey *key = keyNamed(name);
        if (!key)
            return false;
        board.keypad.press(key->row, key->bit);
        board.keypad.service(board);
        return true;
    }
    bool keyWaiting(const std::string &name) const
    {
        const KeypadKey *key = keyNamed(name);
        return key && board.keypad.isWaiting(key->row, key->bit);
    }
    // One bit per key of keypadTable() (bit i: its i-th key) whose press
    // the machine has not read yet: the page shows them held down.
    int waitingKeys() const
    {
        if (board.keypad.idle())
            return 0;
        int mask = 0;
        for (int i = 0; i < int(std::size(keypadKeys)); ++i)
            if (board.keypad.isWaiting(keypadKeys[i].row, keypadKeys[i].bit))
                mask |= 1 << i;
        return mask;
    }
    void nmi()
    {
        if (debuggerAttached)
            control.nmi(board);
        else
            board.nmi();
    }
    void reset() { board.reset(); }
    void clearRamAndReset()
    {
        board.clearRam();
        board.reset();
    }
    val latches() const
    {
        val list = val::array();
        for (int i = 0; i < 6; ++i)
            list.call<void>("push", int(board.pia->digit[i]));
        return list;
    }
    // The digits written since the machine was assembled, one bit each: a
    // digit never written stays dark, as on the desktop.
    int digitsWritten() const { return board.pia->digitWritten; }
    // The display as tarrarun prints it: by shape.
    std::string displayText() const { return shapeText(board.pia->digit); }
    // A new machine with this image in the EPROM (RAM afresh).
    bool loadRomBytes(const val &array)
    {
        const std::vector<uint8_t> image = bytesFrom(array);
        if (image.empty())
            return false;
        loadRom(image.data(), image.size());
        return true;
    }
    void loadBuiltinRom() { loadRom(builtinmonitor::image, size_t(builtinmonitor::imageSize)); }
    std::string illegalReport()
    {
        std::string report;
        if (illegalCount > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%04X %u", unsigned(lastIllegalAddress), illegalCount);
            report = text;
        }
        illegalCount = 0;
        return report;
    }

    // ---- Memory -------------------------------------------------------------
    val peek(int address, int count)
    {
        std::vector<uint8_t> bytes(size_t(std::max(0, count)));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = board.bus.readByte(uint16_t(address + int(i)));
        return bytesTo(bytes.data(), bytes.size());
    }
    // Through the bus, as the processor writes (ROM stays as it is);
    // answers what reads back.
    int poke(int address, int value)
    {
        board.bus.writeByte(uint16_t(address), uint8_t(value));
        board.inputChanged();
        return board.bus.readByte(uint16_t(address));
    }
    // Bytes at an address through the bus; the count that read back as
    // written (RAM takes them, ROM and empty addresses do not).
    int writeBytes(int address, const val &array)
    {
        const std::vector<uint8_t> bytes = bytesFrom(array);
        int taken = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const uint16_t at = uint16_t(address + int(i));
            board.bus.writeByte(at, bytes[i]);
            taken += board.bus.readByte(at) == bytes[i];
        }
        board.inputChanged();
        return taken;
    }
    val ramImage() { return bytesTo(board.ram->storage(), CRAM6116::memorySize); }
    bool loadRamImage(const val &array)
    {
        const std::vector<uint8_t> bytes = bytesFrom(array);
        if (bytes.size() != size_t(CRAM6116::memorySize))
            return false;
        std::memcpy(board.ram->storage(), bytes.data(), bytes.size());
        board.inputChanged();
        return true;
    }

    // ---- Registers ------------------------------------------------------------
    val registers()
    {
        val result = val::object();
        const CMC6809Registers &regs = *board.cpu.registers();
        for (const registers6809::Description &r : registers6809::registers)
            result.set(r.name, int(registers6809::valueIn(regs, r.id)));
        return result;
    }
    // Only while the debugger holds the processor: a register changed under
    // a running program would be overwritten before anyone saw it.
    std::string setRegister(const std::string &name, int value)
    {
        const registers6809::Description *r = registers6809::fromName(name);
        if (!r)
            return "unknown";
        if (!isStopped())
            return "running";
        if (value < 0 || unsigned(value) > (1u << r->bits) - 1)
            return "too large";
        registers6809::setIn(*board.cpu.registers(), r->id, unsigned(value));
        board.inputChanged();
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
        val symbols = val::object();
        for (const auto &[name, value] : lastAssembly.symbols)
            symbols.set(name, value);
        val result = val::object();
        result.set("ok", lastAssembly.ok());
        result.set("errors", errors);
        result.set("lowest", lastAssembly.lowest);
        result.set("highest", lastAssembly.highest);
        result.set("entry", lastAssembly.entry);
        result.set("symbols", symbols);
        return result;
    }
    // Writes the last assembly's bytes into memory through the bus; the
    // addresses that did not take them (outside RAM) are returned.
    val loadAssembled()
    {
        val refused = val::array();
        if (!lastAssembly.ok() || lastAssembly.lowest < 0)
            return refused;
        for (int address = lastAssembly.lowest; address <= lastAssembly.highest; ++address) {
            if (!lastAssembly.written[size_t(address)])
                continue;
            const uint8_t byte = lastAssembly.memory[size_t(address)];
            board.bus.writeByte(uint16_t(address), byte);
            if (board.bus.readByte(uint16_t(address)) != byte)
                refused.call<void>("push", address);
        }
        board.inputChanged();
        return refused;
    }

    // ---- Tape -------------------------------------------------------------------
    bool tapePlaying() const { return board.cassette.playing; }
    bool tapeRecording() const { return board.cassette.recording; }
    // A recording has been quiet long enough to be saved (asked once per
    // quiet spell, as the desktop's question).
    bool takeRecordingEnded()
    {
        const bool ended = recordingQuiet;
        recordingQuiet = false;
        return ended;
    }
    std::string tapeText() const { return board.cassette.text(); }
    void endRecording() { board.cassette.endRecording(); }
    void playTape(const std::string &text)
    {
        board.cassette.startPlaying(text);
        board.inputChanged();
    }
    void stopTape()
    {
        if (!board.cassette.playing)
            return;
        board.cassette.stopPlaying();
        // An empty recorder leaves the input low.
        board.pia->setInputB(uint8_t(board.pia->outputB() & ~CBoard::tapeInBit));
        board.inputChanged();
    }
    int tapeProgress() const { return board.cassette.progressPercent(); }

    // ---- Debugger -----------------------------------------------------------------
    // While attached, every instruction goes through the debugger's control,
    // at a tenth of the pace, as on the desktop.
    void setDebuggerAttached(bool attached) { debuggerAttached = attached; }
    bool isStopped() const { return debuggerAttached && control.stopped; }
    void debugRun()
    {
        session.resumeFromStop();
        control.setMode(CDebugControl::Mode::Run);
    }
    void debugStop() { control.stopExecution(); }
    void debugStep()
    {
        control.setMode(CDebugControl::Mode::StepByStep);
        control.requestStep();
    }
    // A call runs whole and stops at the instruction after it; any other
    // instruction is one step.
    void debugStepOver()
    {
        const uint16_t pc = board.cpu.pc();
        const int length = instructionLength(pc);
        int page = 0;
        uint8_t opcode = board.bus.readByte(pc);
        if (opcode == 0x10 || opcode == 0x11) {
            page = opcode == 0x10 ? 1 : 2;
            opcode = board.bus.readByte(uint16_t(pc + 1));
        }
        if (instructionFlow(page, opcode) == InstructionFlow::Call) {
            control.setMode(CDebugControl::Mode::StepByStep);
            session.runTo(uint16_t(pc + length));
        } else {
            debugStep();
        }
    }
    int instructionLength(int address)
    {
        uint16_t at = uint16_t(address);
        int page = 0;
        uint8_t opcode = board.bus.readByte(at);
        if (opcode == 0x10 || opcode == 0x11) {
            page = opcode == 0x10 ? 1 : 2;
            opcode = board.bus.readByte(uint16_t(at + 1));
        }
        const OpcodeInfo &info = opcodeInfo(page, opcode);
        int length = std::max(1, int(info.length));
        if (info.mode == int(AddressingMode::Indexed))
            length += indexedOffsetBytes(board.bus.readByte(uint16_t(at + info.length - 1)));
        return length;
    }
    bool toggleBreakpoint(int address) { return session.breakpoints.toggle(uint16_t(address)); }
    val breakpoints() const
    {
        val list = val::array();
        for (const CBreakpoint &breakpoint : session.breakpoints.list())
            list.call<void>("push", int(breakpoint.address));
        return list;
    }
    std::string stopText() const { return session.stopText(); }

private:
    void loadRom(const uint8_t *image, size_t size)
    {
        board.createChips();
        board.rom->loadImage(image, int(std::min<size_t>(size, size_t(CROM2716::imageSize))));
        board.finishAssembly();
    }
    static void illegalInstructionSeen(void *self, uint16_t pageCode)
    {
        auto *machine = static_cast<WebMachine *>(self);
        const uint16_t pc = machine->board.cpu.pc();
        machine->lastIllegalAddress = uint16_t(pc - (pageCode == CMC6809::pageOne ? 1 : 2));
        ++machine->illegalCount;
    }

    CBoard board;
    CDebugControl control;
    CDebugSession session{board};
    CRunLoop runLoop{board, &control};
    AssemblerResult lastAssembly;
    bool debuggerAttached = false;
    bool recordingQuiet = false;
    int64_t lastKiloHertz = 0;
    int refreshCount = 0;
    uint16_t lastIllegalAddress = 0;
    unsigned illegalCount = 0;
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
        .function("illegalReport", &WebMachine::illegalReport)
        .function("peek", &WebMachine::peek)
        .function("poke", &WebMachine::poke)
        .function("writeBytes", &WebMachine::writeBytes)
        .function("ramImage", &WebMachine::ramImage)
        .function("loadRamImage", &WebMachine::loadRamImage)
        .function("registers", &WebMachine::registers)
        .function("setRegister", &WebMachine::setRegister)
        .function("assemble", &WebMachine::assemble)
        .function("loadAssembled", &WebMachine::loadAssembled)
        .function("tapePlaying", &WebMachine::tapePlaying)
        .function("tapeRecording", &WebMachine::tapeRecording)
        .function("takeRecordingEnded", &WebMachine::takeRecordingEnded)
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
        .function("instructionLength", &WebMachine::instructionLength)
        .function("toggleBreakpoint", &WebMachine::toggleBreakpoint)
        .function("breakpoints", &WebMachine::breakpoints)
        .function("stopText", &WebMachine::stopText);
}
