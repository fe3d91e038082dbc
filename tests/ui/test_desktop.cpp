// The application on a desktop: closing, quitting, keyboard access to the
// menus.
#include "windowfixture.h"

#include "frontpanel.h"

#include <QAction>
#include <QApplication>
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
