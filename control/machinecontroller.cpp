#include "machinecontroller.h"

#include "builtinmonitor.h"
#include "frontpanel.h"
#include "programloader.h"
#include "programview.h"

#include <algorithm>
#include <cstring>

CMachineController::CMachineController(Start start)
{
    control.session = &session;
    board.cpu.setIllegalInstructionHandler(&CMachineController::illegalInstructionSeen, this);
    runLoop.refreshDisplay = [this] { refreshDue(); };
    runLoop.debuggerVisible = [this] { return debuggerAttached; };
    runLoop.recordingEnded = [this] {
        if (listener)
            listener->recordingEnded();
    };
    runLoop.frequencyMeasured = [this](int64_t kiloHertz) {
        if (listener)
            listener->frequencyMeasured(kiloHertz);
    };
    if (start == Start::BuiltinMonitor)
        loadBuiltinRom();
}

CMachineController::~CMachineController()
{
    board.cpu.setIllegalInstructionHandler(nullptr, nullptr);
}

// ---- Machine ----------------------------------------------------------------

void CMachineController::loadRom(const uint8_t *image, size_t size)
{
    const bool wasHeld = board.processorHeld;
    board.createChips();
    board.rom->loadImage(image, int(std::min<size_t>(size, size_t(CROM2716::imageSize))));
    board.finishAssembly();
    // The old machine's RAM, and the start meant for it, are gone.
    pendingStartValid = false;
    pendingRegisters.clear();
    latchesKnown = false;
    noteUserInput();
    if (wasHeld && listener)
        listener->processorHeldChanged(false);
}

void CMachineController::loadBuiltinRom()
{
    loadRom(builtinmonitor::image, size_t(builtinmonitor::imageSize));
}

void CMachineController::reset()
{
    const bool wasHeld = board.processorHeld;
    board.reset();
    noteUserInput();
    if (wasHeld && listener)
        listener->processorHeldChanged(false);
}

void CMachineController::clearRamAndReset()
{
    board.clearRam();
    reset();
}

// The NMI line reaches the processor directly; the PIA is not involved, and
// the 6809 takes an NMI whatever its interrupt masks say.
void CMachineController::nmi()
{
    noteUserInput();
    if (debuggerAttached)
        control.nmi(board);
    else
        board.nmi();
}

// ---- Programs and memory -------------------------------------------------

CMachineController::ProgramStart CMachineController::loadProgram(const programloader::Program &program)
{
    programloader::writeIntoRam(program, board);
    board.inputChanged();
    noteUserInput();
    if (!program.hasStart)
        return ProgramStart::None;
    if (!programloader::hasBuiltinMonitor(board))
        return ProgramStart::NotPlaced;
    pendingStart = program.start;
    pendingStartValid = true;
    placeStartWhenMonitorWaits();
    return ProgramStart::Monitor;
}

bool CMachineController::setStartRegister(registers6809::Register which, uint16_t value)
{
    if (!programloader::hasBuiltinMonitor(board) || !programview::savedRegistersKnown())
        return false;
    pendingRegisters.emplace_back(which, value);
    noteUserInput();
    placeStartWhenMonitorWaits();
    return true;
}

void CMachineController::placeStartWhenMonitorWaits()
{
    if (!startPending() || board.pia->keypadReads <= board.keypadReadsAtReset)
        return;
    if (pendingStartValid)
        programloader::setMonitorStart(board, pendingStart);
    for (const auto &[which, value] : pendingRegisters)
        programview::setSavedRegister(board, which, value);
    board.inputChanged(); // the saved registers written from outside
    pendingStartValid = false;
    pendingRegisters.clear();
}

void CMachineController::writeByte(uint16_t address, uint8_t value)
{
    board.bus.writeByte(address, value);
    board.inputChanged();
    noteUserInput();
}

// ---- Keys --------------------------------------------------------------------

void CMachineController::pressKey(uint8_t row, uint8_t bit)
{
    board.keypad.press(row, bit);
    noteUserInput();
    serviceInput();
}

void CMachineController::pressKey(const KeypadKey &key)
{
    pressKey(key.row, key.bit);
}

void CMachineController::typeScript(std::vector<KeyScriptItem> items, int64_t gapCycles)
{
    keyFeeder.start(std::move(items), gapCycles);
    typingActive = true;
    noteUserInput();
    serviceInput();
}

void CMachineController::cancelTyping()
{
    keyFeeder.cancel();
    typingActive = false;
}

void CMachineController::serviceInput()
{
    // Keys wait for a pending start: the monitor must not read a Cnt before
    // the start is in its saved PC.
    if (startPending()) {
        placeStartWhenMonitorWaits();
        if (startPending())
            return;
    }
    if (typingActive) {
        keyFeeder.service(board);
        if (keyFeeder.finished())
            typingActive = false;
    }
    // A press handed to the machine is the user's input reaching it.
    if (board.keypad.service(board))
        noteUserInput();
}

// ---- Tape ----------------------------------------------------------------------

void CMachineController::playTape(const std::string &text)
{
    board.cassette.startPlaying(text);
    board.inputChanged();
    tapeWasPlaying = true;
    noteUserInput();
}

void CMachineController::stopTape()
{
    if (!board.cassette.playing)
        return;
    board.cassette.stopPlaying();
    // The board drives the input only while a tape plays: leave it low, as
    // an empty recorder does.
    board.pia->setInputB(uint8_t(board.pia->outputB() & ~CBoard::tapeInBit));
    board.inputChanged();
    tapeWasPlaying = false;
    noteUserInput();
}

std::string CMachineController::tapeText() const
{
    return board.cassette.text();
}

// ---- Running -------------------------------------------------------------------

void CMachineController::tick()
{
    runLoop.tick();
    serviceInput();
    reportStop();
}

void CMachineController::reportStop()
{
    const bool stopped = isStopped();
    if (stopped && !stopReported && listener)
        listener->debuggerStopped();
    stopReported = stopped;
}

int64_t CMachineController::runCycles(int64_t cycles)
{
    const int64_t start = board.totalCycles;
    const int64_t end = start + cycles;
    while (board.totalCycles < end && !board.processorHeld) {
        if (debuggerAttached) {
            // A held debugger counts its idle iterations against nothing;
            // the run ends when it holds.
            control.iterate(board);
            if (control.stopped)
                break;
        } else {
            board.iterate();
        }
        if (inputActive())
            serviceInput();
    }
    reportStop();
    return board.totalCycles - start;
}

int CMachineController::step()
{
    if (board.processorHeld)
        return 0;
    const int cycles = board.iterate();
    if (inputActive())
        serviceInput();
    return cycles;
}

// ---- Debugger --------------------------------------------------------------------

CMachineController::RegisterEdit CMachineController::setRegister(registers6809::Register which, uint32_t value)
{
    // A register changed under a running processor would be overwritten
    // before anyone saw it take effect.
    if (!isStopped())
        return RegisterEdit::NotStopped;
    if (value > (1u << registers6809::describe(which).bits) - 1)
        return RegisterEdit::TooLarge;
    registers6809::setIn(*board.cpu.registers(), which, value);
    board.inputChanged();
    noteUserInput();
    return RegisterEdit::Done;
}

void CMachineController::noteUserInput()
{
    illegalSinceInput.reset();
    board.illegalRestartCycles = -1;
}

// ---- Reports -----------------------------------------------------------------------

void CMachineController::refreshDue()
{
    if (!listener)
        return;
    if (tapeWasPlaying && !board.cassette.playing)
        listener->tapeEnded();
    tapeWasPlaying = board.cassette.playing;
    listener->displayRefreshDue();
    const uint8_t(&latches)[6] = board.pia->digit;
    if (!latchesKnown || std::memcmp(latches, lastLatches, sizeof lastLatches) != 0) {
        std::memcpy(lastLatches, latches, sizeof lastLatches);
        latchesKnown = true;
        listener->displayChanged(latches);
    }
}

// Called from inside the processor's step, before the restart at the reset
// vector's value.
void CMachineController::illegalInstructionSeen(void *self, uint16_t pageCode)
{
    auto *controller = static_cast<CMachineController *>(self);
    // The program counter stands after the opcode (and its prefix).
    const CBoard &board = controller->board;
    const uint16_t pc = const_cast<CMC6809 &>(board.cpu).pc();
    controller->illegalInstructionAt(uint16_t(pc - (pageCode == CMC6809::pageOne ? 1 : 2)));
}

void CMachineController::illegalInstructionAt(uint16_t address)
{
    const bool metAgain = illegalSinceInput.test(address);
    const int64_t restart = board.illegalRestartCycles;
    const bool straightBack = restart >= 0 && board.totalCycles - restart < illegalRestartWindow;
    board.illegalRestartCycles = board.totalCycles;
    illegalSinceInput.set(address);
    if (metAgain || straightBack) {
        // Nothing the user did since can change the outcome: telling again
        // would repeat the same report for ever.
        board.hold(address);
        if (listener)
            listener->processorHeldChanged(true);
        return;
    }
    if (listener)
        listener->illegalInstruction(address);
}
