// The application on a desktop: closing, quitting, keyboard access to the
// menus.
#include "windowfixture.h"

#include "closerequest.h"
#include "dialogscript.h"
#include "frontpanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#ifdef TARRA_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

// Browsing the menus leaves the status bar's message where it is: Qt's menus
// announce an empty hint for every item the pointer or the keyboard passes
// over, which a main window turns into clearing its message.
TEST_F(Desktop, BrowsingTheMenusKeepsTheStatusMessage)
{
    window->show();
    QMenu *outils = form().menuOutils;
    const struct
    {
        const char *how;
        std::function<void()> browse;
    } rows[] = {
        {"a title of the menu bar", [&] { form().menubar->setActiveAction(outils->menuAction()); }},
        {"an item highlighted",
         [&] {
             outils->popup(window->mapToGlobal(QPoint(0, 0)));
             outils->setActiveAction(form().actionDebug);
         }},
        {"the pointer over an item",
         [&] {
             outils->popup(window->mapToGlobal(QPoint(0, 0)));
             const QPoint over = outils->actionGeometry(form().actionA_propos).center();
             QMouseEvent move(QEvent::MouseMove, over, outils->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QApplication::sendEvent(outils, &move);
         }},
        {"an empty hint as a menu sends it",
         [&] {
             QStatusTipEvent tip{QString()};
             QApplication::sendEvent(form().menubar, &tip);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.how);
        window->buildMachine(); // the board assembly shows the message
        ASSERT_EQ(window->statusBar()->currentMessage(), QStringLiteral("ROM Loaded"));
        row.browse();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("ROM Loaded"));
        outils->hide();
        form().menubar->setActiveAction(nullptr);
    }
}

#ifdef TARRA_HAVE_XCB
// The window manager's close request, as the X server delivers it.
xcb_client_message_event_t closeRequest(uint32_t window, CloseRequestFilter::Atoms atoms, uint32_t protocol)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | 0x80; // sent by the window manager
    event.format = 32;
    event.window = window;
    event.type = atoms.protocols;
    event.data.data32[0] = protocol;
    return event;
}
#endif

// Qt drops a close request for a window that a modal box blocks. The
// window's close button still ends the application with a box up, whether
// the box came from a menu between ticks or from inside a tick.
TEST_F(Desktop, ClosingTheMainWindowWithABoxUpEndsTheApplication)
{
#ifndef TARRA_HAVE_XCB
    GTEST_SKIP() << "built without the X C binding";
#else
    const CloseRequestFilter::Atoms atoms{301, 302};
    struct Row
    {
        const char *box;
        std::function<void()> open;
    };
    const Row rows[] = {
        {"About", [this] { form().actionA_propos->trigger(); }},
        {"illegal instruction", [this] { window->illegalInstruction(0x0100); }},
        // Answered No by the close, the question must not bring up its
        // "Saving Cancelled !" box over a window that is gone.
        {"tape question", [this] { window->tapeSavePrompt(); }},
        // Nor a command's next question once its file dialog is dismissed.
        {"file dialog of a range save", [this] { form().actionSauver_fivhier_binaire->trigger(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.box);
        window->show();
        form().actionDebug->trigger();
        CloseRequestFilter filter(window.get(), [this] { window->closeOverModalBoxes(); }, atoms);
        const uint32_t id = uint32_t(window->windowHandle()->winId());
        CloseRequestFilter::NativeResult result = 0;
        // Unblocked, the request is Qt's to deliver.
        xcb_client_message_event_t request = closeRequest(id, atoms, atoms.deleteWindow);
        EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", &request, &result));

        bool taken = false;
        bool others = true;
        // The illegal-instruction box lives on its caller's stack.
        QPointer<QWidget> shownBox;
        bool boxShown = false;
        DialogScript script;
        script.then([&](QWidget *box) {
            shownBox = box;
            boxShown = true;
            // Another protocol, another window, another kind of event: not
            // a close request.
            xcb_client_message_event_t focus = closeRequest(id, atoms, atoms.deleteWindow + 1);
            xcb_client_message_event_t elsewhere = closeRequest(id + 1, atoms, atoms.deleteWindow);
            xcb_client_message_event_t notClient = closeRequest(id, atoms, atoms.deleteWindow);
            notClient.response_type = XCB_PROPERTY_NOTIFY;
            others = filter.nativeEventFilter("xcb_generic_event_t", &focus, &result)
                     || filter.nativeEventFilter("xcb_generic_event_t", &elsewhere, &result)
                     || filter.nativeEventFilter("xcb_generic_event_t", &notClient, &result);
            // The box is left up: the close request must take it down.
            taken = filter.nativeEventFilter("xcb_generic_event_t", &request, &result);
        });
        QTimer::singleShot(0, window.get(), row.open);
        bool stillRunning = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            stillRunning = true;
            if (QWidget *box = QApplication::activeModalWidget())
                box->hide();
            QApplication::quit();
        });
        guard.start(5000);
        QApplication::exec();
        guard.stop();
        EXPECT_TRUE(taken);
        EXPECT_FALSE(others);
        EXPECT_FALSE(stillRunning);
        EXPECT_TRUE(boxShown);
        for (const SeenDialog &seen : script.seen())
            EXPECT_TRUE(seen.expected) << "a box after the close: " << seen.text.toStdString();
        EXPECT_TRUE(shownBox.isNull() || !shownBox->isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->debug.isVisible());
    }
#endif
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
        // The user starts the program again (with a key, on the monitor).
        window->controller.noteUserInput();
        board().cpu.registers()->PC = 0x0100;
        DialogScript script;
        script.message();
        tick();
        EXPECT_EQ(script.seen().size(), 1);
        EXPECT_FALSE(board().processorHeld);
        EXPECT_EQ(board().cpu.pc(), loopAddress); // restarted at the reset vector's value
        // The monitor (here, the loop) runs for a while before the next run.
        while (board().totalCycles < (run + 1) * 2 * CMachineController::illegalRestartWindow)
            tick();
    }
}

}
