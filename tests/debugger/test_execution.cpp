// The debugger window's execution widgets feed its control: the mode buttons,
// Stop held down, Start, the trap field, and Stop checked by the control at
// the trap. What the control then decides is tested on the core
// (tests/core/test_debugcontrol.cpp).
#include "debugfixture.h"

#include <QAbstractButton>

namespace {

using Mode = CDebugControl::Mode;

class Execution : public DebugFixture
{
protected:
    void SetUp() override
    {
        DebugFixture::SetUp();
        // 0x0100 NOP; NOP; JSR 0x0110; NOP; BRA *
        // 0x0110 NOP; NOP; RTS
        poke(0x0100, {0x12, 0x12, 0xBD, 0x01, 0x10, 0x12, 0x20, 0xFE});
        poke(0x0110, {0x12, 0x12, 0x39});
        CMC6809Registers *r = board.cpu.registers();
        r->PC = 0x0100;
        r->S = 0x07F0;
        r->CC = 0x50;
    }

    void select(const char *mode) { widget<QRadioButton>(mode)->setChecked(true); }
    void start() { widget<QAbstractButton>("pushButtonStart")->click(); }
    uint16_t pc() { return board.cpu.pc(); }
};

}

TEST_F(Execution, ModeButtonsSelectTheControlsMode)
{
    EXPECT_EQ(debug.control.mode(), Mode::Run); // Run is checked at construction
    const std::pair<const char *, Mode> rows[] = {
        {"ButtonStop", Mode::Stop},
        {"ButtonStep", Mode::StepByStep},
        {"ButtonSkipSP", Mode::SkipSP},
        {"ButtonRun", Mode::Run},
    };
    for (const auto &[button, mode] : rows) {
        SCOPED_TRACE(button);
        select(button);
        EXPECT_EQ(debug.control.mode(), mode);
    }
}

TEST_F(Execution, StopHeldDownHoldsOnlyWhileItIsDown)
{
    auto *stop = widget<QAbstractButton>("ButtonStop");
    emit stop->pressed();
    EXPECT_TRUE(debug.isStopPressed());
    emit stop->released();
    EXPECT_FALSE(debug.isStopPressed());
}

// A click on Stop is over (pressed, then released) long before the next 4 ms
// tick looks at the button: the press alone must already hold the processor,
// or a running program goes on under a checked Stop.
TEST_F(Execution, AQuickClickOnStopHoldsARunningProgram)
{
    debug.control.iterate(board); // running freely
    ASSERT_EQ(pc(), 0x0101);
    widget<QRadioButton>("ButtonStop")->click(); // pressed, released, checked
    ASSERT_TRUE(widget<QRadioButton>("ButtonStop")->isChecked());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(debug.control.iterate(board), CDebugControl::heldCycles);
    EXPECT_EQ(pc(), 0x0101);
    // Run lets it go again.
    select("ButtonRun");
    debug.control.iterate(board);
    EXPECT_EQ(pc(), 0x0102);
}

TEST_F(Execution, StartClicksAreStepRequests)
{
    select("ButtonStep");
    EXPECT_FALSE(debug.takeStepRequest());
    start();
    EXPECT_TRUE(debug.takeStepRequest());
    EXPECT_FALSE(debug.takeStepRequest());
}

TEST_F(Execution, TrapFieldIsReadAsHexadecimal)
{
    const std::pair<const char *, int> rows[] = {{"e01a", 0xE01A}, {"112", 0x112}, {"", 0}, {"xyz", 0}};
    for (const auto &[text, address] : rows) {
        SCOPED_TRACE(text);
        widget<QLineEdit>("lineEditPCTrap")->setText(QString::fromLatin1(text));
        EXPECT_EQ(debug.trapAddress(), address);
    }
}

// The one mode the control selects itself shows on the buttons.
TEST_F(Execution, ReachingTheTrapChecksStop)
{
    widget<QLineEdit>("lineEditPCTrap")->setText(QStringLiteral("112"));
    for (int i = 0; i < 10 && pc() != 0x0112; ++i)
        debug.control.iterate(board);
    EXPECT_EQ(pc(), 0x0112);
    EXPECT_TRUE(widget<QRadioButton>("ButtonStop")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("ButtonRun")->isChecked());
    EXPECT_EQ(debug.control.mode(), Mode::Stop);
}

// The disassembly view arms a skip: with "Display Dessas" ticked, one Start
// click on a JSR runs the whole subroutine.
TEST_F(Execution, SkipRunsAWholeSubroutineWhenTheDisassemblyIsOn)
{
    check("checkBoxDesass");
    select("ButtonSkipSP");
    board.cpu.registers()->PC = 0x0102;
    debug.control.stopped = true;
    debug.afterStep(0x0102, board.cpu.registers()); // shows the JSR next
    EXPECT_EQ(debug.control.pendingSkipAddress, 0x0105);
    start();
    int executed = 0;
    for (int i = 0; i < 20; ++i) {
        const int64_t before = board.totalCycles;
        debug.control.iterate(board);
        if (board.totalCycles == before)
            break;
        ++executed;
    }
    EXPECT_EQ(executed, 4); // JSR, NOP, NOP, RTS
    EXPECT_EQ(pc(), 0x0105);
    EXPECT_TRUE(widget<QRadioButton>("ButtonSkipSP")->isChecked());
}
