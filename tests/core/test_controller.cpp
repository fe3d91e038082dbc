// The machine controller with the built-in monitor and with ROMs that do not
// run: a program's start reached by Cnt whenever it was loaded, every click
// read, one report for an illegal instruction that would come back for ever,
// the NMI under the debugger's watch, register edits only while stopped.
#include "frontpanel.h"
#include "machinecontroller.h"
#include "programloader.h"
#include "segmentfont.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Listener : CMachineListener
{
    void illegalInstruction(uint16_t address) override { reports.push_back(address); }
    void processorHeldChanged(bool held) override { heldChanges.push_back(held); }
    void debuggerStopped() override { ++stops; }
    std::vector<uint16_t> reports;
    std::vector<bool> heldChanges;
    int stops = 0;
};

const KeypadKey &key(const char *objectName)
{
    return *findKeypadKey(objectName);
}

uint8_t ram(CMachineController &controller, uint16_t address)
{
    return controller.ram()[address & 0x7FF];
}

// LDA #$2A / STA $0200 / SWI at 0100, starting at 0100.
programloader::Program storeProgram()
{
    programloader::Program program;
    programloader::Block block;
    block.address = 0x0100;
    block.bytes = {0x86, 0x2A, 0xB7, 0x02, 0x00, 0x3F};
    program.blocks.push_back(block);
    program.hasStart = true;
    program.start = 0x0100;
    return program;
}

void tick(CMachineController &controller, int count)
{
    for (int i = 0; i < count; ++i)
        controller.tick();
}

// However long the machine ran before (not at all, a moment, a long while),
// and even just after a reset, Cnt runs a loaded program from its start:
// the monitor's cold start would otherwise overwrite a start placed too early.
TEST(Controller, CntRunsTheProgramWhenEverItWasLoaded)
{
    struct Row
    {
        const char *when;
        int ticksBefore;
        bool resetJustBefore;
    } rows[] = {
        {"before any tick", 0, false},
        {"after one tick", 1, false},
        {"after thousands of ticks", 3000, false},
        {"right after Rst", 3000, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.when);
        CMachineController controller;
        tick(controller, row.ticksBefore);
        if (row.resetJustBefore)
            controller.reset();
        EXPECT_EQ(controller.loadProgram(storeProgram()), CMachineController::ProgramStart::Monitor);
        // Pressed at once, before the monitor has looked at its keypad.
        controller.pressKey(key("pushButton_C"));
        tick(controller, 100);
        EXPECT_FALSE(controller.startPending());
        EXPECT_EQ(ram(controller, 0x0200), 0x2A);
        // Back in the monitor after the SWI, which follows the start.
        EXPECT_EQ(ram(controller, programloader::monitorSavedPcAddress()), 0x01);
        EXPECT_EQ(ram(controller, uint16_t(programloader::monitorSavedPcAddress() + 1)), 0x06);
    }
}

// Start registers wait for the monitor's cold start as the start does, and
// come after it: a PC among them replaces the program's start. The program
// stores A at 0200 (0102 skips the LDA).
TEST(Controller, StartRegistersArePlacedWithTheStart)
{
    struct Row
    {
        const char *what;
        std::vector<std::pair<registers6809::Register, uint16_t>> registers;
        uint8_t stored;
    } rows[] = {
        {"A given", {{registers6809::Register::A, 0x5A}}, 0x2A},
        {"PC past the LDA, A given", {{registers6809::Register::PC, 0x0102}, {registers6809::Register::A, 0x5A}}, 0x5A},
        {"D given", {{registers6809::Register::PC, 0x0102}, {registers6809::Register::D, 0x6677}}, 0x66},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CMachineController controller;
        controller.loadProgram(storeProgram());
        for (const auto &[which, value] : row.registers)
            EXPECT_TRUE(controller.setStartRegister(which, value));
        EXPECT_TRUE(controller.startPending());
        controller.pressKey(key("pushButton_C"));
        tick(controller, 100);
        EXPECT_FALSE(controller.startPending());
        EXPECT_EQ(ram(controller, 0x0200), row.stored);
    }
}

// A launch stops whatever runs (here a program looping for ever) with the
// NMI, then starts the new program at its start: the program it started
// ran to its SWI. Cancelled on the way, nothing is started.
TEST(Controller, LaunchStopsWhatRunsAndStartsTheProgram)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "launched");
        CMachineController controller;
        tick(controller, 100);
        // BRA * at 0300, started by Cnt; then the store program loaded.
        controller.writeByte(0x0300, 0x20);
        controller.writeByte(0x0301, 0xFE);
        programloader::Program loop;
        loop.blocks.push_back({0x0300, {0x20, 0xFE}});
        loop.hasStart = true;
        loop.start = 0x0300;
        controller.loadProgram(loop);
        controller.pressKey(key("pushButton_C"));
        tick(controller, 100);
        ASSERT_EQ(controller.board.cpu.pc() & 0xFFFE, 0x0300);
        for (const programloader::Block &block : storeProgram().blocks)
            for (size_t i = 0; i < block.bytes.size(); ++i)
                controller.writeByte(uint16_t(block.address + i), block.bytes[i]);

        EXPECT_TRUE(controller.launchProgram(0x0100));
        EXPECT_TRUE(controller.typing());
        EXPECT_TRUE(controller.launching());
        if (cancelled)
            controller.cancelTyping();
        tick(controller, 300);
        EXPECT_FALSE(controller.launching());
        EXPECT_FALSE(controller.typing());
        EXPECT_EQ(ram(controller, 0x0200), cancelled ? 0x00 : 0x2A);
    }
}

// Under a ROM that is not the built-in monitor a launch is refused.
TEST(Controller, LaunchNeedsTheBuiltinMonitor)
{
    CMachineController controller(CMachineController::Start::Empty);
    EXPECT_FALSE(controller.launchProgram(0x0100));
    EXPECT_FALSE(controller.typing());
}

TEST(Controller, StartUnderAnotherRomIsOnlyReported)
{
    CMachineController controller;
    std::vector<uint8_t> image(2048, 0x12);
    image[0x000] = 0x20; // BRA *
    image[0x001] = 0xFE;
    image[0x7FE] = 0xE0;
    image[0x7FF] = 0x00;
    controller.loadRom(image.data(), image.size());
    EXPECT_EQ(controller.loadProgram(storeProgram()), CMachineController::ProgramStart::NotPlaced);
    EXPECT_FALSE(controller.startPending());
    EXPECT_EQ(ram(controller, 0x0100), 0x86);
    programloader::Program noStart = storeProgram();
    noStart.hasStart = false;
    EXPECT_EQ(controller.loadProgram(noStart), CMachineController::ProgramStart::None);
    EXPECT_FALSE(controller.setStartRegister(registers6809::Register::X, 0x1234)) << "no monitor to take it";
    EXPECT_FALSE(controller.startPending());
}

// The monitor counts the keys it reads at 07F1. Presses made faster than it
// scans (here, all before a single tick) are all read, in order: Mem 1 1
// gives the address 0011.
TEST(Controller, PressesFasterThanTheScanAllCount)
{
    CMachineController controller;
    tick(controller, 50); // signed on
    const uint8_t before = ram(controller, 0x07F1);
    controller.pressKey(key("pushButton_M"));
    controller.pressKey(key("pushButton_1"));
    controller.pressKey(key("pushButton_1"));
    EXPECT_TRUE(controller.keyWaiting(key("pushButton_1").row, key("pushButton_1").bit));
    tick(controller, 50);
    EXPECT_EQ(uint8_t(ram(controller, 0x07F1) - before), 3);
    EXPECT_FALSE(controller.keyWaiting(key("pushButton_1").row, key("pushButton_1").bit));
    EXPECT_EQ(shapeText(controller.displayLatches()).substr(0, 4), "0011");
}

// A ROM of three bytes (the rest of the EPROM reads FF): the restart at FFFF
// runs through the whole address space (FF is STU, RAM's zeros are NEG)
// into the image's illegal opcode at E000, a pass of well over a tenth of a
// second, and then again the same way, with nothing from the user between.
// One report, then the processor is held, however many cycles a pass takes.
TEST(Controller, ShortRomReportsOnceThenHolds)
{
    for (const std::vector<uint8_t> &image :
         {std::vector<uint8_t>{0x02, 0x02, 0x02}, std::vector<uint8_t>{0x12, 0x12, 0x87},
          std::vector<uint8_t>{0x87, 0x87, 0x87}}) {
        SCOPED_TRACE(int(image[0]));
        CMachineController controller;
        Listener listener;
        controller.setListener(&listener);
        controller.loadRom(image.data(), image.size());
        controller.runCycles(50'000'000);
        EXPECT_EQ(listener.reports.size(), 1u);
        EXPECT_TRUE(controller.processorHeld());
        EXPECT_EQ(listener.heldChanges, std::vector<bool>{true});
        EXPECT_EQ(controller.runCycles(1000), 0);
        controller.reset();
        EXPECT_FALSE(controller.processorHeld());
        EXPECT_EQ(listener.heldChanges, (std::vector<bool>{true, false}));
    }
}

// A ROM whose restart takes far longer than a tenth of a second to reach its
// illegal instruction: still held on the second pass. A user's input between
// two passes (a key, here) makes the next one a new report.
TEST(Controller, SlowLoopBackToTheSameIllegalInstructionIsHeld)
{
    std::vector<uint8_t> image(2048, 0x12);
    const uint8_t code[] = {
        0x8E, 0xFF, 0xFF, // E000 LDX #$FFFF
        0x30, 0x1F,       // E003 LEAX -1,X
        0x26, 0xFC,       // E005 BNE E003
        0x87,             // E007 illegal
    };
    std::copy(std::begin(code), std::end(code), image.begin());
    image[0x7FE] = 0xE0;
    image[0x7FF] = 0x00;
    CMachineController controller;
    Listener listener;
    controller.setListener(&listener);
    controller.loadRom(image.data(), image.size());

    controller.runCycles(500'000); // a pass takes about 460,000 cycles
    ASSERT_EQ(listener.reports, std::vector<uint16_t>{0xE007});
    EXPECT_FALSE(controller.processorHeld());
    controller.pressKey(key("pushButton_5"));
    controller.runCycles(500'000);
    EXPECT_EQ(listener.reports, (std::vector<uint16_t>{0xE007, 0xE007}));
    EXPECT_FALSE(controller.processorHeld());
    controller.runCycles(500'000);
    EXPECT_EQ(listener.reports.size(), 2u);
    EXPECT_TRUE(controller.processorHeld());
    EXPECT_EQ(controller.heldAddress(), 0xE007);
}

TEST(Controller, RegistersChangeOnlyWhileTheDebuggerHoldsTheProcessor)
{
    using registers6809::Register;
    CMachineController controller;
    Listener listener;
    controller.setListener(&listener);
    tick(controller, 10);
    EXPECT_EQ(controller.setRegister(Register::A, 0x12), CMachineController::RegisterEdit::NotStopped);
    controller.setDebuggerAttached(true);
    controller.debugControl().setMode(CDebugControl::Mode::Stop);
    controller.debugControl().setStopHeld(true); // a click on Stop
    controller.debugControl().setStopHeld(false);
    controller.runCycles(100); // the control holds
    ASSERT_TRUE(controller.isStopped());
    controller.runCycles(100);
    EXPECT_EQ(listener.stops, 1); // once per stop
    EXPECT_EQ(controller.setRegister(Register::A, 0x12), CMachineController::RegisterEdit::Done);
    EXPECT_EQ(controller.registers().A, 0x12);
    EXPECT_EQ(controller.setRegister(Register::B, 0x100), CMachineController::RegisterEdit::TooLarge);
    EXPECT_EQ(controller.setRegister(Register::PC, 0x0123), CMachineController::RegisterEdit::Done);
    EXPECT_EQ(controller.registers().PC, 0x0123);
    controller.setDebuggerAttached(false);
    EXPECT_EQ(controller.setRegister(Register::A, 0x34), CMachineController::RegisterEdit::NotStopped);
}

// With the debugger attached a watchpoint sees the NMI entry's pushes and
// stops the processor there; without it the NMI simply enters the monitor.
TEST(Controller, NmiGoesUnderTheWatchWhileTheDebuggerIsAttached)
{
    for (bool attached : {false, true}) {
        SCOPED_TRACE(attached);
        CMachineController controller;
        tick(controller, 50);
        controller.setDebuggerAttached(attached);
        const uint16_t s = controller.registers().S;
        controller.debugSession().watchpoints.add(uint16_t(s - 12), uint16_t(s - 1), WatchKind::Write);
        controller.nmi();
        EXPECT_EQ(controller.debugControl().stopped, attached);
    }
}

// Stopping a tape leaves the cassette input low, whatever level it played.
TEST(Controller, StoppedTapeLeavesTheInputLow)
{
    CMachineController controller;
    controller.playTape("0000 1\n9999 1\n0010 0\n");
    controller.runCycles(100);
    ASSERT_TRUE(controller.tapePlaying());
    ASSERT_TRUE(controller.board.pia->inputB & CBoard::tapeInBit);
    controller.stopTape();
    EXPECT_FALSE(controller.tapePlaying());
    EXPECT_FALSE(controller.board.pia->inputB & CBoard::tapeInBit);
}

} // namespace
