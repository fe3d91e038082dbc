// The application on a desktop: closing, quitting, keyboard access to the
// menus.
#include "windowfixture.h"

#include "dialogscript.h"
#include "frontpanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Desktop = WindowTest;

// The debugger is a top-level window of its own; left open, it would keep
// the application alive with the front panel gone. Closing the main window
// (its title bar, or "Quitter") closes it too, and the application ends.
TEST_F(Desktop, ClosingTheMainWindowClosesTheDebuggerAndEndsTheApplication)
{
    for (QAction *closing : {static_cast<QAction *>(nullptr), form().actionQuitter}) {
        SCOPED_TRACE(closing ? "Quitter" : "title bar");
        window->show();
        form().actionDebug->trigger();
        ASSERT_TRUE(window->debug.isVisible());
        // The application's event loop, as in the program: it must end by
        // itself once the window is closed.
        QTimer::singleShot(0, window.get(), [&] {
            if (closing)
                closing->trigger();
            else
                window->close();
        });
        bool stillRunning = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            stillRunning = true;
            QApplication::quit();
        });
        guard.start(5000);
        QApplication::exec();
        guard.stop();
        EXPECT_FALSE(stillRunning);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->debug.isVisible());
    }
}

// The keypad's own keys stay plain letters and digits: "D" still presses
// the D key, while Ctrl+D opens the debugger.
TEST_F(Desktop, ShortcutsLeaveThePlainKeysToTheKeypad)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    const KeypadKey *keyD = findKeypadKey("pushButton_D");
    QTest::keyClick(window.get(), Qt::Key_D);
    EXPECT_EQ(board().pia->keyRow[keyD->row], keyD->bit);
    EXPECT_FALSE(window->debug.isVisible());
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(window->debug.isVisible());
    window->close();
}

}

namespace {

// An image whose every byte is an undefined opcode, reset vector E002.
std::vector<uint8_t> illegalImage()
{
    std::vector<uint8_t> image(2048, 0x41);
    image[0x7FE] = 0xE0;
    image[0x7FF] = 0x02;
    return image;
}

class DeadEnd : public WindowTest
{
protected:
    QLabel *heldLabel() { return window->findChild<QLabel *>(QStringLiteral("labelProcessorHeld")); }

    // Ticks until the next tick is the one that refreshes the display (the
    // phase-1 tick), then that one too.
    void tickThroughDisplayRefresh()
    {
        tickUntilPhase(1);
        tick();
    }
};

// A ROM that does not run: its restart leads straight back into an illegal
// instruction. One box, then the processor is held and the status bar says
// so; ticks no longer execute it. Rst resumes (and so one box again).
TEST_F(DeadEnd, IllegalRomGivesOneBoxThenHoldsUntilRst)
{
    const std::vector<uint8_t> image = illegalImage();
    board().rom->loadImage(image.data(), int(image.size()));
    board().reset();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after the image" : "after Rst");
        DialogScript script;
        script.message();
        tick(40);
        EXPECT_EQ(script.messages(), QStringList{"Critical Error | Oups ! Instruction 6809 illégale "});
        EXPECT_TRUE(board().processorHeld);
        tickThroughDisplayRefresh();
        ASSERT_NE(heldLabel(), nullptr);
        EXPECT_FALSE(heldLabel()->isHidden());
        EXPECT_EQ(heldLabel()->text(),
                  QStringLiteral("Processeur arrêté : instruction illégale en E002 (Rst, Nouveau ou Charger ROM)"));
        const int64_t cycles = board().totalCycles;
        tick(20);
        EXPECT_EQ(board().totalCycles, cycles);
        EXPECT_EQ(script.seen().size(), 1);

        form().pushButton_Rst->click();
        EXPECT_FALSE(board().processorHeld);
        EXPECT_TRUE(heldLabel()->isHidden());
    }
}

// Nouveau and a new ROM resume too; the built-in monitor then runs.
TEST_F(DeadEnd, NouveauAndChargerRomResume)
{
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Nouveau" : "Charger ROM");
        const std::vector<uint8_t> image = illegalImage();
        board().rom->loadImage(image.data(), int(image.size()));
        board().reset();
        {
            DialogScript script;
            script.message();
            tick(40);
            ASSERT_TRUE(board().processorHeld);
        }
        if (way == 0) {
            form().actionNouveau->trigger();
            EXPECT_FALSE(board().processorHeld);
            continue;
        }
        window->romPath = QStringLiteral(":/Data/TARRAROM2716.BIN");
        window->buildMachine();
        EXPECT_FALSE(board().processorHeld);
        DialogScript none;
        const int64_t cycles = board().totalCycles;
        tick(40);
        EXPECT_GT(board().totalCycles, cycles);
        EXPECT_TRUE(none.seen().isEmpty());
    }
}

// An illegal instruction in a user's program keeps its box, each time the
// program is run again after the machine has done real work in between.
TEST_F(DeadEnd, ProgramsIllegalInstructionGetsItsBoxEveryTime)
{
    board().ram->storage()[0x100] = 0x41;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        board().cpu.registers()->PC = 0x0100;
        DialogScript script;
        script.message();
        tick();
        EXPECT_EQ(script.seen().size(), 1);
        EXPECT_FALSE(board().processorHeld);
        EXPECT_EQ(board().cpu.pc(), loopAddress); // restarted at the reset vector's value
        // The monitor (here, the loop) runs for a while before the next run.
        while (board().totalCycles < (run + 1) * 2 * CBoard::illegalRestartWindow)
            tick();
    }
}

}
