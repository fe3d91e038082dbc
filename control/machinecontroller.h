// CMachineController: one machine behind every face.
//
// The controller owns the board and everything that decides what happens to
// it: the run loop that paces it, the debugger's execution control and
// session, the keypad input (clicks and typed scripts), the tape, the NMI and
// reset buttons, ROM and program loading, the illegal-instruction policy and
// the symbols. A face (the Qt window, tarrarun, a test, later a web page)
// only turns its user's input into calls here and shows what the controller
// reports through a CMachineListener. No text meant for a user is made here:
// the controller reports values, and each face words them in its language.
//
// Rules that live here and nowhere else:
//   - Start address. A program's start goes into the monitor's saved PC
//     (where Cnt runs from and Go shows it), but only once the monitor has
//     come to its keypad after its last reset: its cold start sets the saved
//     registers, and would overwrite a start placed earlier. A program loaded
//     before the machine has run, or just after a reset, keeps its start
//     pending until then; keys pressed meanwhile wait for it, so a Cnt is
//     never read before the start is in place. Under another ROM there is no
//     saved PC and the start is only reported.
//   - Keys. Every press is queued on the board's keypad and read by the
//     machine exactly once, in order (CKeypad).
//   - NMI. With the debugger attached, the NMI entry runs under the debug
//     session's watch, so a watchpoint sees its pushes and stops there.
//   - Illegal instructions. The first is reported (illegalInstruction); the
//     processor restarts from its reset vector. When, with no input from the
//     user since, the machine meets again an illegal instruction it has met
//     since that input, or meets one within a tenth of a second of the
//     restart, it is in a loop that would report for ever: the processor is
//     held instead (processorHeldChanged) until a reset, "Nouveau" or a new
//     ROM. Input is anything the user does to the machine: a key, NMI, Rst,
//     a load, a memory or register edit, a tape, a debugger command.
//   - Registers are edited only while the debugger holds the processor.
//   - Stopping a tape leaves the cassette input low, as an empty recorder.
//   - History. While a history is recorded (the debugger window asks for
//     one while it is open), the debugger can take the machine back to any
//     recorded instruction. Running or stepping forward from there replays
//     the recorded inputs, so the same future comes again. A new input at a
//     past point (a key, NMI, Rst, a tape, an edit, a load) drops the
//     recorded future first; when that future is longer than a second of
//     machine time the listener is asked (futureMayBeDropped) and may refuse
//     the input. The controller's own inputs ask by themselves; a face that
//     changes the machine itself (a RAM image) asks mayTakeInput() first.
#pragma once

#include "board.h"
#include "debugcontrol.h"
#include "debugsession.h"
#include "history.h"
#include "keyfeeder.h"
#include "registers6809.h"
#include "runloop.h"
#include "symboltable.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace programloader {
struct Program;
}
struct KeypadKey;

// What a face hears from the controller. Every call comes on the thread that
// drives the controller, from inside tick(), runCycles() or step() unless
// said otherwise; a face that opens a modal box in one of them pauses the
// machine until the box closes (the tick does not re-enter itself).
class CMachineListener
{
public:
    virtual ~CMachineListener() = default;

    // The periodic display refresh (every twenty ticks): repaint the digits
    // from displayLatches() and the tape's state.
    virtual void displayRefreshDue() {}
    // The latches differ from those of the previous refresh.
    virtual void displayChanged(const uint8_t (&latches)[6]) { (void)latches; }
    // A recording has been quiet for long enough: ask whether to save it
    // (tapeText()), then endRecording() or keep it to be asked again.
    virtual void recordingEnded() {}
    // About once a second: the processor's measured rate.
    virtual void frequencyMeasured(int64_t kiloHertz) { (void)kiloHertz; }
    // An illegal opcode at `address`; the processor restarts at its reset
    // vector's value after this returns.
    virtual void illegalInstruction(uint16_t address) { (void)address; }
    // The processor was held (at heldAddress()) or released.
    virtual void processorHeldChanged(bool held) { (void)held; }
    // A playing tape reached its end (not a tape the user stopped).
    virtual void tapeEnded() {}
    // The debugger's control has come to hold the processor (Stop, the
    // trap, a breakpoint or watchpoint, the end of a step); reported once
    // per stop, after the run that made it.
    virtual void debuggerStopped() {}
    // A new input at a past point would drop `cycles` of recorded future
    // (more than futureQuestionCycles): may it? Called from the input's own
    // call, outside any tick.
    virtual bool futureMayBeDropped(int64_t cycles)
    {
        (void)cycles;
        return true;
    }
    // The recorded future was dropped: what a face kept of it (a trace)
    // is gone too.
    virtual void futureDropped() {}
};

class CMachineController
{
public:
    // Where a program's start address went.
    enum class ProgramStart {
        None,      // the program gives no start address
        Monitor,   // in the monitor's saved PC (now, or once the monitor waits for a key): Cnt runs it
        NotPlaced, // the ROM is not the built-in monitor: only reported
    };
    // The result of a register edit.
    enum class RegisterEdit { Done, NotStopped, TooLarge, Refused };

    // What a new controller holds: the board assembled with the built-in
    // monitor, or no chips at all until loadRom() (for a face that
    // assembles it itself and must not log an assembly twice).
    enum class Start { BuiltinMonitor, Empty };

    explicit CMachineController(Start start = Start::BuiltinMonitor);
    ~CMachineController();
    CMachineController(const CMachineController &) = delete;
    CMachineController &operator=(const CMachineController &) = delete;

    // The face that hears the reports; null: none.
    void setListener(CMachineListener *newListener) { listener = newListener; }

    // ---- Machine ------------------------------------------------------
    // A new machine: fresh chips, this image in the EPROM (at most 2,048
    // bytes are taken; what a shorter image leaves out reads FF), the decode
    // table built, the processor reset. RAM starts afresh; a pending start
    // and waiting presses are dropped; the tape goes on.
    void loadRom(const uint8_t *image, size_t size);
    void loadBuiltinRom();
    // The reset line (Rst): RAM, the PIA and waiting presses stay.
    void reset();
    // "Nouveau": RAM cleared to 0, then a reset.
    void clearRamAndReset();
    // The NMI line.
    void nmi();

    // ---- Programs and memory -------------------------------------------
    // Writes the program into RAM and places its start by the rule above.
    ProgramStart loadProgram(const programloader::Program &program);
    // A register the program is to start with: the monitor's saved user
    // register (what Go and Cnt start it with), placed by the start rule,
    // after the program's start (so a saved PC given here wins). False, with
    // nothing kept, under another ROM.
    bool setStartRegister(registers6809::Register which, uint16_t value);
    // A start or start registers still waiting for the monitor to come to its
    // keypad.
    bool startPending() const { return pendingStartValid || !pendingRegisters.empty(); }
    uint8_t readByte(uint16_t address) { return board.bus.readByte(address); }
    // Through the bus, as the processor would write (ROM stays unchanged).
    // False when the user kept the recorded future instead (see History).
    bool writeByte(uint16_t address, uint8_t value);
    // The RAM was changed directly (ram()): the history records it as an
    // input, and an illegal instruction met after it is reported again.
    void ramChanged();
    // The RAM chip's 2,048 bytes, for whole-image commands; call
    // noteUserInput() after changing them.
    uint8_t *ram() { return board.ram->storage(); }

    // ---- Keys -------------------------------------------------------------
    // A press of a keypad key (a click, a PC key): queued, read once.
    void pressKey(uint8_t row, uint8_t bit);
    void pressKey(const KeypadKey &key);
    // Whether the key has a press not yet read by the machine.
    bool keyWaiting(uint8_t row, uint8_t bit) const { return board.keypad.isWaiting(row, bit); }
    // Types a key script (keys, NMI, Rst, waits), replacing one in progress.
    void typeScript(std::vector<KeyScriptItem> items, int64_t gapCycles = CKeyFeeder::defaultGapCycles);
    void cancelTyping();
    // A script is being typed (started and neither finished nor cancelled).
    bool typing() const { return typingActive; }
    const CKeyFeeder &typist() const { return keyFeeder; }
    CKeyFeeder &typist() { return keyFeeder; }
    // Starts a program as a user does with the built-in monitor: an NMI
    // stops whatever runs; once the monitor has taken it, `start` goes into
    // its saved PC and Cnt is typed. The launch is typed as a script is
    // (typing() until Cnt is typed; cancelTyping() or another script drops
    // it). False, with nothing done, when the ROM is not the built-in monitor.
    bool launchProgram(uint16_t start);
    // A launch still waits for its NMI to be taken.
    bool launching() const { return launchStart >= 0; }

    // ---- Tape ---------------------------------------------------------------
    // Plays a tape file's text from now on, in emulated time.
    void playTape(const std::string &text);
    void stopTape();
    bool tapePlaying() const { return board.cassette.playing; }
    bool tapeRecording() const { return board.cassette.recording; }
    // The recording being made (or what is left of the tape being played).
    std::string tapeText() const;
    // The recording has been saved or refused.
    void endRecording() { board.cassette.endRecording(); }

    // ---- Running ----------------------------------------------------------
    // One tick of the run loop (the window calls it every 4 ms), then the
    // input due: a pending start, the next waiting press, the typed script.
    void tick();
    // Runs at least `cycles` cycles (whole instructions), as the board's
    // iteration does, with the debugger's control while it is attached;
    // returns the cycles run. A held processor runs none.
    int64_t runCycles(int64_t cycles);
    // Executes one instruction (whatever the debugger's mode) and returns
    // its cycles; 0 with the processor held.
    int step();
    // The speed factor (100: the board's 1 MHz; CRunLoop::maximumSpeed).
    void setSpeed(int factor) { runLoop.setSpeed(factor); }
    int speed() const { return runLoop.speed; }
    // The input due between runs: a pending start, the next press, the
    // script. tick() and runCycles() call it; a face that runs the board
    // itself (tarrarun's fast loop) calls it after every instruction while
    // inputActive().
    void serviceInput();
    bool inputActive() const { return startPending() || typingActive || !board.keypad.idle(); }

    // ---- Debugger -----------------------------------------------------------
    // The debugger is shown (its control runs the processor from the next
    // budget on; NMI goes under the watch) or hidden.
    void setDebuggerAttached(bool attached) { debuggerAttached = attached; }
    bool isDebuggerAttached() const { return debuggerAttached; }
    CDebugControl &debugControl() { return control; }
    CDebugSession &debugSession() { return session; }
    // The debugger holds the processor: registers may be edited.
    bool isStopped() const { return debuggerAttached && control.stopped; }
    RegisterEdit setRegister(registers6809::Register which, uint32_t value);

    // ---- History -------------------------------------------------------------
    // Recording on (from the current state, kept within historyLimit bytes)
    // or off (the machine first comes back to its newest state, then the
    // history is dropped). Off costs nothing per instruction.
    void setHistoryRecording(bool on);
    bool historyRecording() const { return bool(machineHistory); }
    void setHistoryLimit(size_t bytes);
    size_t historyLimit() const { return historyBytes; }
    // Null while not recording.
    const CHistory *history() const { return machineHistory.get(); }
    // The machine stands at a recorded point before the newest.
    bool inPast() const { return machineHistory && machineHistory->inPast(); }
    // Past this much recorded future, a new input asks before dropping it:
    // a second of the board's time.
    static constexpr int64_t futureQuestionCycles = 1000000;
    // Before a new input: true when it may go ahead. At a past point, the
    // recorded future is dropped, after the listener's consent when it is
    // longer than futureQuestionCycles; false when the listener refused.
    bool mayTakeInput();

    // The moves below hold the processor (Run and Skip S/P become Stop,
    // a step out or run to is dropped, and so are a script being typed and
    // presses not yet read), move the machine and return the
    // position reached; the debug session's stop reason is cleared and its
    // cycles since the stop count from the new point.
    // Back `instructions` executed instructions (at most to the oldest).
    int64_t stepBack(int64_t instructions = 1);
    // Any recorded position (clamped to what is recorded).
    int64_t goToPosition(int64_t position);
    // The newest recorded position: the present.
    int64_t goToPresent();
    // Backwards to the latest earlier point where the processor would have
    // stopped running forward: the PC on an enabled breakpoint, or after an
    // instruction that touched an enabled watchpoint; without one, to the
    // oldest recorded point.
    enum class BackStop { NotRecording, Breakpoint, Watchpoint, HistoryStart };
    BackStop runBackToStop();
    // Back to just before the latest instruction (with the interrupt entry
    // after it) that wrote any byte from `first` to `last` (the same bytes
    // through their mirror addresses included); false, and no move, when
    // the history holds no such write.
    bool goToLastWrite(uint16_t first, uint16_t last);
    // Where the instruction that led to the current position started (the
    // debugger shows it above the one about to execute); false at the
    // oldest recorded point. The machine stays where it is.
    bool previousPc(uint16_t *pc);
    // The number of instructions executed under recording, on one line
    // across every history kept so far (a new one goes on from the last):
    // the debugger's trace marks its lines with it.
    int64_t timeline() const { return timelineBase + (machineHistory ? machineHistory->current() : 0); }

    // ---- State --------------------------------------------------------------
    const uint8_t (&displayLatches() const)[6] { return board.pia->digit; }
    const CMC6809Registers &registers() const { return *const_cast<CMC6809 &>(board.cpu).registers(); }
    int64_t totalCycles() const { return board.totalCycles; }
    bool processorHeld() const { return board.processorHeld; }
    uint16_t heldAddress() const { return board.heldAddress; }
    CSymbolTable &symbols() { return symbolTable; }

    // Anything the user did to the machine that a face applies itself (a RAM
    // image loaded, a debugger button): an illegal instruction met after it
    // is reported again.
    void noteUserInput();

    // How soon after a restart an illegal instruction means a ROM that does
    // not run: a tenth of a second of emulated time.
    static constexpr int64_t illegalRestartWindow = 100000;

    // The machine and its pacing. Faces read them; tests and benchmarks
    // drive them directly.
    CBoard board;
    CRunLoop runLoop{board, &control};

private:
    static void illegalInstructionSeen(void *self, uint16_t pageCode);
    void illegalInstructionAt(uint16_t address);
    void placeStartWhenMonitorWaits();
    void refreshDue();
    void reportStop();
    void holdForHistoryMove();
    void historyMoved(bool wasHeld);

    CDebugControl control;
    CDebugSession session{board};
    CKeyFeeder keyFeeder;
    CSymbolTable symbolTable;
    CMachineListener *listener = nullptr;

    bool debuggerAttached = false;
    bool typingActive = false;
    // The start of a launch whose NMI is being typed; -1 for none.
    int launchStart = -1;
    void continueLaunch();
    bool pendingStartValid = false;
    uint16_t pendingStart = 0;
    std::vector<std::pair<registers6809::Register, uint16_t>> pendingRegisters;
    uint8_t lastLatches[6] = {};
    bool latchesKnown = false;
    bool tapeWasPlaying = false;
    bool stopReported = false;

    std::unique_ptr<CHistory> machineHistory;
    size_t historyBytes = CHistory::defaultByteLimit;
    int64_t timelineBase = 0;

    // The illegal instructions met since the user's last input. The cycle
    // count of the last restart after one is the board's
    // (illegalRestartCycles, -1: none since), saved with it by a history.
    std::bitset<0x10000> illegalSinceInput;
};
