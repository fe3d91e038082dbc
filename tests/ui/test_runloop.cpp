// The window's side of the tick: the debugger's visibility reaching the
// budget, the display refresh, the information and frequency labels, the
// label menus. The tick itself is tested on the core (tests/core).
#include "windowfixture.h"
#include "placement.h"

#include "dialogscript.h"

#include <QLabel>
#include <QPushButton>
#include <QLCDNumber>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <algorithm>

using RunLoop = WindowTest;

// The debugger's visibility is sampled only by the phase-10 tick. Starting at phase 11, just past
// a sample, leaves the old budget in force for almost a whole round, so a change made directly by
// show() or at another phase would be caught.
TEST_F(RunLoop, DebuggerWindowShownCutsTheBudgetToFortyAtTheNextPhaseTen)
{
    tickUntilPhase(11);
    window->debug.show();
    EXPECT_EQ(window->runLoop.cycleBudget, 400);
    EXPECT_FALSE(window->runLoop.debugVisible);
    tickUntilPhase(10);
    EXPECT_EQ(window->runLoop.cycleBudget, 400); // the phase-10 tick has not run yet
    tick();
    EXPECT_TRUE(window->runLoop.debugVisible);
    EXPECT_EQ(window->runLoop.cycleBudget, 40);

    // Hiding follows the same rule as showing: the budget stays at 40 until the next phase-10 tick
    // has run, then returns to 400.
    window->debug.hide();
    tickUntilPhase(10);
    EXPECT_EQ(window->runLoop.cycleBudget, 40);
    tick();
    EXPECT_FALSE(window->runLoop.debugVisible);
    EXPECT_EQ(window->runLoop.cycleBudget, 400);
}

struct DisplayRow
{
    // Four latches give the first four characters and the last two follow a space that no latch
    // holds, so six latches make seven characters. Since bit 7 is ignored, 0x10 and 0x90 both read
    // "A"; 0x7F, with no segment lit, reads "_", and so does 0x7D.
    uint8_t latches[6];
    const char *text;
};

// Latches hold active-low segments; bit 7 is not a segment.
const DisplayRow displayRows[] = {
    {{0x81, 0xF9, 0xA4, 0xE0, 0x90, 0x86}, "0123 AE"},
    {{0x7F, 0xFF, 0x10, 0x90, 0x00, 0x80}, "__AA 88"},
    {{0x91, 0x97, 0x09, 0x18, 0x7E, 0x3E}, "HPuX -r"},
    {{0x14, 0x0A, 0x28, 0x2E, 0x2A, 0x1A}, "pBDc oh"},
    {{0x48, 0x7B, 0x3A, 0x7D, 0xFD, 0x82}, "yin_ _6"},
    {{0xE0, 0xD8, 0x42, 0x82, 0x71, 0xC0}, "3456 79"},
    {{0x0A, 0x87, 0x96, 0x60, 0x58, 0x42}, "BCF3 45"},
};

// Calls the refresh directly with latches written straight into the PIA. No tick runs in between,
// so the result depends neither on the phase nor on the program in the machine.
TEST_F(RunLoop, DisplayRefreshTurnsLatchesIntoSevenCharacters)
{
    for (const DisplayRow &row : displayRows) {
        SCOPED_TRACE(row.text);
        std::copy(row.latches, row.latches + 6, board().pia->digit);
        window->refreshDisplay(board().pia.get());
        EXPECT_EQ(window->displayedText(), QLatin1String(row.text));
    }
}

// A round is 20 ticks, numbered 0 to 19. After the first two ticks the next phase is 2, so 19 more
// ticks (18 for phases 2 to 19, one for phase 0) stop just before the next refresh, with the new
// latches set but the old text still shown.
TEST_F(RunLoop, DisplayIsRefreshedAtPhaseOneOnly)
{
    const uint8_t zeros[6] = {0x81, 0x81, 0x81, 0x81, 0x81, 0x81};
    const uint8_t ones[6] = {0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9};
    std::copy(zeros, zeros + 6, board().pia->digit);
    tick(); // phase 0
    EXPECT_TRUE(window->displayedText().isEmpty());
    tick(); // phase 1
    EXPECT_EQ(window->displayedText(), QStringLiteral("0000 00"));
    std::copy(ones, ones + 6, board().pia->digit);
    tick(19); // phases 2 .. 19, 0
    EXPECT_EQ(window->displayedText(), QStringLiteral("0000 00"));
    tick(); // phase 1 again
    EXPECT_EQ(window->displayedText(), QStringLiteral("1111 11"));
}

// The label takes six bytes from 07FA, with a wider gap after the fourth as on the display, then
// two bytes from 07F0 for the key. It is filled by the phase-1 tick, hence still empty when phase
// 1 is only next to run.
TEST_F(RunLoop, InformationLabelShowsBufferAndKeyInCapitals)
{
    poke(0x07FA, {0x4A, 0xff, 0x00, 0x1b, 0xc0, 0x09});
    poke(0x07F0, {0xab, 0x05});
    form().actionOn->trigger();
    tickUntilPhase(1);
    EXPECT_TRUE(form().labelDisbuff->text().isEmpty());
    tick();
    EXPECT_EQ(form().labelDisbuff->text(), QStringLiteral("BUFFER : $4A $FF $00 $1B   $C0 $09 KEY : $AB / $05"));
}

TEST_F(RunLoop, InformationLabelIsNotRefreshedWhileOff)
{
    board().bus.writeByte(0x07FA, 0x4A);
    // Stopping at phase 2 means the phase-1 tick, the one that would fill the label, has already
    // run.
    tickUntilPhase(2);
    EXPECT_TRUE(form().labelDisbuff->text().isEmpty());
    form().actionOn->trigger();
    form().actionOn_2->trigger(); // register names replace the information labels
    tickUntilPhase(2);
    EXPECT_TRUE(form().labelDisbuff->text().isEmpty());
    EXPECT_FALSE(window->infoShown);
}

// Four digits is a minimum width, not a limit: 999 is padded to 0999 while 12345 keeps its five
// digits. The trailing space belongs to the text. The function is static, so no window is needed.
TEST(FrequencyText, AtLeastFourDigits)
{
    const std::pair<int64_t, const char *> rows[] = {
        {0, "Processor Freq = 0000 KHz "},
        {999, "Processor Freq = 0999 KHz "},
        {1000, "Processor Freq = 1000 KHz "},
        {12345, "Processor Freq = 12345 KHz "},
    };
    for (const auto &[rate, text] : rows)
        EXPECT_EQ(MainWindow::frequencyText(rate), QLatin1String(text));
}

TEST_F(RunLoop, FrequencyLabelAfterASecond)
{
    // Restarted so that the first tick falls inside the second being measured, however long the
    // window took to build.
    window->runLoop.speedClock.restart();
    tick();
    EXPECT_TRUE(form().labelLoopTime->text().isEmpty());
    EXPECT_EQ(window->runLoop.lastSpeedCycles, 0);
    // Sleeping blocks the event loop as well, so no tick slips in; the 10 ms beyond the second
    // make sure the next tick finds it elapsed.
    QThread::msleep(1010);
    tick();
    // One or two ticks' cycles over a little more than a second: a few kHz at
    // most, shown with four digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Processor Freq = 000\\d KHz $"))
                    .match(form().labelLoopTime->text())
                    .hasMatch())
        << form().labelLoopTime->text().toStdString();
    // The count equals the total after the tick, so the measurement includes the cycles of the
    // tick that made it.
    EXPECT_EQ(window->runLoop.lastSpeedCycles, board().totalCycles);
    // The clock was restarted by the measurement; otherwise it would read at least the 1010 ms
    // slept.
    EXPECT_LT(window->runLoop.speedClock.elapsed(), 1000);
}

// Switching one group on hides the other, in both directions, and switching a group off does not
// bring the other back. isHidden() reads each label's own flag, whether or not the window itself
// is on screen.
TEST_F(RunLoop, LabelMenusNeverShowBothGroups)
{
    form().actionOn->trigger();
    EXPECT_TRUE(window->infoShown);
    EXPECT_EQ(form().labelRom->text(), window->romPath);
    for (QLabel *label : {form().labelLoopTime, form().labelRom, form().labelDisbuff})
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();

    // No tick has run to fill these two labels, so they get text by hand; without it the emptiness
    // checks below would prove nothing.
    form().labelDisbuff->setText(QStringLiteral("x"));
    form().labelLoopTime->setText(QStringLiteral("y"));
    form().actionOn_2->trigger();
    EXPECT_FALSE(window->infoShown);
    for (QLabel *label : {form().labelLoopTime, form().labelRom, form().labelDisbuff}) {
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    }
    EXPECT_FALSE(form().labelRegister1->isHidden());
    EXPECT_FALSE(form().labelRegister1_2->isHidden());

    form().actionOn->trigger();
    EXPECT_TRUE(form().labelRegister1->isHidden());
    EXPECT_TRUE(form().labelRegister1_2->isHidden());
    EXPECT_FALSE(form().labelRom->isHidden());

    form().actionOff->trigger();
    EXPECT_TRUE(form().labelRom->isHidden());
    EXPECT_TRUE(form().labelRegister1->isHidden());
    form().actionOn_2->trigger();
    form().actionOff_2->trigger();
    EXPECT_TRUE(form().labelRegister1->isHidden());
    EXPECT_TRUE(form().labelRegister1_2->isHidden());
}

// Switching the information on writes the ROM path at once, and the phase-1 tick then replaces it
// with the tape status.
TEST_F(RunLoop, RomPathInLabelUntilTheNextDisplayRefresh)
{
    form().actionOn->trigger();
    tickUntilPhase(1);
    EXPECT_EQ(form().labelRom->text(), window->romPath);
    tick();
    EXPECT_TRUE(form().labelRom->text().isEmpty()); // no tape: empty status
}

TEST_F(RunLoop, AboutBox)
{
    DialogScript script;
    // The answer is queued before the command is triggered, because trigger() returns only once
    // the box has been closed.
    script.press(QMessageBox::Ok);
    form().actionA_propos->trigger();
    ASSERT_EQ(script.seen().size(), 1);
    const SeenDialog &box = script.seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Tarrabox 6809"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral(" Version V0\n"))) << box.text.toStdString();
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[1].trimmed().isEmpty()); // the credit line
    EXPECT_EQ(lines[2], QStringLiteral("Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA"));
    EXPECT_TRUE(box.hasParent);
}

TEST_F(RunLoop, TimerKeepsTheMachineGoingWhileTheAboutBoxIsUp)
{
    // The real timer drives the machine here, instead of ticks called by hand.
    window->timer->start();
    DialogScript script;
    script.then([](QWidget *box) {
        // Closing is put off by 100 ms so that the box's own event loop has time to deliver timer
        // ticks; accepting at once could end it before the first one.
        QTimer::singleShot(100, box, [box] { static_cast<QMessageBox *>(box)->accept(); });
    });
    const int64_t before = board().totalCycles;
    form().actionA_propos->trigger();
    EXPECT_GT(board().totalCycles, before);
}

TEST_F(RunLoop, DebugCommandOpensThePlacedDebuggerOnThisBus)
{
    form().actionDebug->trigger();
    EXPECT_TRUE(window->debug.isVisible());
    EXPECT_EQ(window->debug.bus, &board().bus);
    // Where the placement rule puts it (the offscreen desktop, 800x600, has
    // no room beside the front panel: at its right edge, as large as it
    // holds), and back there at the next use of the command.
    // The platform's frame around a window counts, as the command counts it.
    const QMargins decorations = decorationsAround(window->debug.frameGeometry(), window->debug.geometry());
    // Worked out after the debugger is shown, since the decorations come from its actual frame,
    // and with the same rule the command uses.
    const DebuggerPlacement expected =
        debuggerPlacement(QGuiApplication::primaryScreen()->availableGeometry(), window->frameGeometry(),
                          window->debug.preferredSize(), MainWindow::leastDebuggerWidth, decorations);
    EXPECT_EQ(window->debug.pos(), expected.debugger);
    EXPECT_EQ(window->debug.size(), expected.size);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window->debug.frameGeometry()));
    // Moved off its place first, so that the second command has something to undo.
    window->debug.move(expected.debugger + QPoint(37, 41));
    form().actionDebug->trigger();
    EXPECT_EQ(window->debug.pos(), expected.debugger);
}

// Calls the handler directly, without running any bad opcode. Unlike the about box, this one has
// no parent window.
TEST_F(RunLoop, IllegalInstructionBox)
{
    DialogScript script;
    script.press(QMessageBox::Ok);
    window->illegalInstruction(0x0100);
    ASSERT_EQ(script.seen().size(), 1);
    const SeenDialog &box = script.seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Critical Error"));
    EXPECT_EQ(box.text, QStringLiteral("Oups ! Instruction 6809 illégale "));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_FALSE(box.hasParent);
}

namespace {
// Copies a program into RAM and points the processor at it.
void runFromRam(CBoard &board, uint16_t address, std::initializer_list<uint8_t> bytes)
{
    // Only the program counter is changed; the other registers, the stack pointer and the
    // interrupt masks included, stay as they were.
    poke(board.bus, address, bytes);
    board.cpu.registers()->PC = address;
}
}

// The tick is still in progress while the box is up, so a second update() arriving from the box's
// event loop must not run the machine. The cycle count is taken before and after such a nested
// call, and the two must match. Only after the box closes does the processor restart.
TEST_F(RunLoop, IllegalOpcodeShowsTheBoxWithTheMachineStoppedThenRestarts)
{
    runFromRam(board(), 0x0100, {0x12, 0x02}); // NOP, then an undefined opcode
    int64_t cyclesDuringBox = -1;
    int64_t cyclesAfterNestedTick = -1;
    DialogScript script;
    script.then([&](QWidget *box) {
        cyclesDuringBox = board().totalCycles;
        window->update(); // the timer firing inside the box's event loop
        cyclesAfterNestedTick = board().totalCycles;
        static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    tick();
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].title, QStringLiteral("Critical Error"));
    EXPECT_EQ(script.seen()[0].text, QStringLiteral("Oups ! Instruction 6809 illégale "));
    EXPECT_EQ(cyclesAfterNestedTick, cyclesDuringBox);
    EXPECT_EQ(board().cpu.pc(), loopAddress); // restarted from the reset vector
}

TEST_F(RunLoop, PendingPiaInterruptIsTakenAfterTheFirstInstruction)
{
    board().cpu.registers()->CC = 0; // interrupts unmasked
    board().pia->irqA = 0x80;
    // Writing irqA directly bypasses the PIA's own signalling, so the board has to be told to look
    // at the request again.
    board().signalsChanged(); // the request set behind the chip's back
    board().iterate();
    EXPECT_EQ(board().cpu.pc(), irqHandlerAddress);
    EXPECT_TRUE(board().cpu.registers()->CC & cc::I);

    // Masked, the request waits.
    board().cpu.registers()->PC = loopAddress;
    tick();
    EXPECT_EQ(board().cpu.pc(), loopAddress);
}

TEST_F(RunLoop, NmiButtonInterruptsEvenWithInterruptsMasked)
{
    board().cpu.registers()->CC = cc::I | cc::F;
    window->findChild<QPushButton *>(QStringLiteral("pushButton_NMI"))->click();
    EXPECT_EQ(board().cpu.pc(), irqHandlerAddress); // the NMI vector leads there too
    EXPECT_EQ(board().pia->keyRow[0], 0);
}
