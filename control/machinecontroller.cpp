#include "machinecontroller.h"

#include "builtinmonitor.h"
#include "frontpanel.h"
#include "keyscript.h"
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
    machineHistory.reset();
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
    if (!mayTakeInput())
        return;
    const bool wasHeld = board.processorHeld;
    board.reset();
    noteUserInput();
    if (wasHeld && listener)
        listener->processorHeldChanged(false);
}

void CMachineController::clearRamAndReset()
{
    if (!mayTakeInput())
        return;
    board.clearRam();
    reset();
}

// The NMI line reaches the processor directly; the PIA is not involved, and
// the 6809 takes an NMI whatever its interrupt masks say.
void CMachineController::nmi()
{
    if (!mayTakeInput())
        return;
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

bool CMachineController::writeByte(uint16_t address, uint8_t value)
{
    if (!mayTakeInput())
        return false;
    board.bus.writeByte(address, value);
    board.inputChanged();
    noteUserInput();
    return true;
}

void CMachineController::ramChanged()
{
    board.inputChanged();
    noteUserInput();
}

// ---- Keys --------------------------------------------------------------------

void CMachineController::pressKey(uint8_t row, uint8_t bit)
{
    if (!mayTakeInput())
        return;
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
    if (!mayTakeInput())
        return;
    launchStart = -1;
    keyFeeder.start(std::move(items), gapCycles);
    typingActive = true;
    noteUserInput();
    serviceInput();
}

void CMachineController::cancelTyping()
{
    keyFeeder.cancel();
    typingActive = false;
    launchStart = -1;
}

bool CMachineController::launchProgram(uint16_t start)
{
    if (!programloader::hasBuiltinMonitor(board) || !mayTakeInput())
        return false;
    // Emulated time for the monitor to take the NMI that stops a running
    // program before its start goes in.
    typeScript(keyscript::parse("NMI wait:20").items);
    launchStart = start;
    return true;
}

// The second half of a launch, once its NMI has been typed and waited for:
// the start into the monitor's saved PC (an input from outside the machine,
// which a history records), then Cnt.
void CMachineController::continueLaunch()
{
    if (launchStart < 0)
        return;
    programloader::setMonitorStart(board, uint16_t(launchStart));
    board.inputChanged();
    launchStart = -1;
    keyFeeder.start(keyscript::parse("Cnt").items, CKeyFeeder::defaultGapCycles);
    typingActive = true;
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
        if (keyFeeder.finished()) {
            typingActive = false;
            continueLaunch();
        }
    }
    // A press handed to the machine is the user's input reaching it.
    if (board.keypad.service(board))
        noteUserInput();
}

// ---- Tape ----------------------------------------------------------------------

void CMachineController::playTape(const std::string &text)
{
    if (!mayTakeInput())
        return;
    board.cassette.startPlaying(text);
    board.inputChanged();
    tapeWasPlaying = true;
    noteUserInput();
}

void CMachineController::stopTape()
{
    if (!board.cassette.playing || !mayTakeInput())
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
    if (!mayTakeInput())
        return RegisterEdit::Refused;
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

// ---- History -------------------------------------------------------------------

void CMachineController::setHistoryRecording(bool on)
{
    if (on == bool(machineHistory))
        return;
    if (on) {
        machineHistory = std::make_unique<CHistory>(board, historyBytes);
        return;
    }
    // What goes on from here is what the user saw last before going back.
    if (machineHistory->inPast())
        goToPresent();
    timelineBase += machineHistory->current();
    machineHistory.reset();
}

void CMachineController::setHistoryLimit(size_t bytes)
{
    historyBytes = bytes;
    if (machineHistory)
        machineHistory->setByteLimit(bytes);
}

bool CMachineController::mayTakeInput()
{
    if (!machineHistory || !machineHistory->inPast())
        return true;
    const int64_t future = machineHistory->futureCycles();
    if (future > futureQuestionCycles && listener && !listener->futureMayBeDropped(future))
        return false;
    machineHistory->dropFuture();
    if (listener)
        listener->futureDropped();
    return true;
}

// A move in time leaves the processor held where it arrives, whatever ran
// before: the user wants to look at that point. Presses typed or clicked
// but not yet read belong to the time left behind; handed to the machine at
// the past point, they would silently replace its recorded future.
void CMachineController::holdForHistoryMove()
{
    session.cancelRun();
    cancelTyping();
    board.keypad.clear();
    if (control.isRunMode())
        control.stopExecution();
    control.stepRequest = false;
    control.skipAddress = 0;
    control.pendingSkipAddress = 0;
    control.stopped = true;
}

void CMachineController::historyMoved(bool wasHeld)
{
    session.lastStop = CStopReport();
    session.resumeFromStop();
    // The stop is the user's, already seen: no stop report for it.
    stopReported = isStopped();
    if (wasHeld != board.processorHeld && listener)
        listener->processorHeldChanged(board.processorHeld);
}

int64_t CMachineController::stepBack(int64_t instructions)
{
    return goToPosition(machineHistory ? machineHistory->current() - instructions : 0);
}

int64_t CMachineController::goToPosition(int64_t position)
{
    if (!machineHistory)
        return 0;
    holdForHistoryMove();
    const bool wasHeld = board.processorHeld;
    const int64_t reached = machineHistory->goTo(position);
    historyMoved(wasHeld);
    return reached;
}

int64_t CMachineController::goToPresent()
{
    return goToPosition(machineHistory ? machineHistory->newest() : 0);
}

CMachineController::BackStop CMachineController::runBackToStop()
{
    if (!machineHistory)
        return BackStop::NotRecording;
    holdForHistoryMove();
    const bool wasHeld = board.processorHeld;
    const CBreakpoints &breakpoints = session.breakpoints;
    bool anyBreakpoint = false;
    for (const CBreakpoint &b : breakpoints.list())
        anyBreakpoint = anyBreakpoint || b.enabled;
    // The bytes each enabled watchpoint watches, by kind.
    std::vector<uint8_t> watched;
    for (const CWatchpoint &w : session.watchpoints.list()) {
        if (!w.enabled)
            continue;
        watched.resize(0x10000);
        for (uint16_t address = w.first;; ++address) {
            watched[address] |= uint8_t(w.kind);
            if (address == w.last)
                break;
        }
    }
    CHistory::Search search;
    // The instruction that led here already stopped here (or was looked at).
    search.accessesAtBefore = false;
    if (anyBreakpoint)
        search.stopHere = [&breakpoints](const CBoard &at) {
            return breakpoints.isEnabledAt(const_cast<CBoard &>(at).cpu.pc());
        };
    if (!watched.empty()) {
        search.writeHits = [&watched](uint16_t address) { return (watched[address] & uint8_t(WatchKind::Write)) != 0; };
        search.readHits = [&watched](uint16_t address) { return (watched[address] & uint8_t(WatchKind::Read)) != 0; };
    }
    const int64_t found =
        anyBreakpoint || !watched.empty() ? machineHistory->findLast(machineHistory->current(), search) : -1;
    BackStop reached = BackStop::HistoryStart;
    if (found < 0) {
        machineHistory->goTo(machineHistory->oldest());
    } else {
        machineHistory->goTo(found);
        reached = anyBreakpoint && breakpoints.isEnabledAt(board.cpu.pc()) ? BackStop::Breakpoint : BackStop::Watchpoint;
    }
    historyMoved(wasHeld);
    return reached;
}

bool CMachineController::previousPc(uint16_t *pc)
{
    if (!machineHistory || machineHistory->current() <= machineHistory->oldest())
        return false;
    const int64_t here = machineHistory->current();
    machineHistory->goTo(here - 1);
    *pc = board.cpu.pc();
    machineHistory->goTo(here);
    return true;
}

bool CMachineController::goToLastWrite(uint16_t first, uint16_t last)
{
    if (!machineHistory)
        return false;
    const int64_t found = machineHistory->lastWriteTo(first, last);
    if (found < 0)
        return false;
    goToPosition(found);
    return true;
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
    // Recorded time run again (a history's replay, or a step forward from a
    // past point): the machine does what it did, the user was told then.
    const bool again = machineHistory && (machineHistory->replaying() || machineHistory->inPast());
    // The instructions met since the user's last input are not part of the
    // machine's state: in recorded time only the machine's own rule (the
    // restart too soon) decides, so the replay does what the machine did.
    const bool metAgain = !again && illegalSinceInput.test(address);
    const int64_t restart = board.illegalRestartCycles;
    const bool straightBack = restart >= 0 && board.totalCycles - restart < illegalRestartWindow;
    board.illegalRestartCycles = board.totalCycles;
    if (!again)
        illegalSinceInput.set(address);
    if (metAgain || straightBack) {
        // Nothing the user did since can change the outcome: telling again
        // would repeat the same report for ever.
        board.hold(address);
        // A history's move reports the hold it arrives at by itself.
        if (listener && !(machineHistory && machineHistory->replaying()))
            listener->processorHeldChanged(true);
        return;
    }
    if (listener && !again)
        listener->illegalInstruction(address);
}
