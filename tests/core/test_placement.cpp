#include "placement.h"

#include <gtest/gtest.h>

TEST(Placement, QuarterAcrossAndCentredDown)
{
    const QSize window(699, 478);
    EXPECT_EQ(mainWindowPlacement(QSize(1920, 1080), window), QPoint(305, 301));
    // Narrower than the window: negative, truncated toward zero.
    EXPECT_EQ(mainWindowPlacement(QSize(640, 480), window), QPoint(-14, 1));
}

// The debugger on desktops of several sizes, the main window where start-up
// put it. The windows are the forms' sizes; a window manager may frame both
// with decorations (here a title bar and thin borders, as openbox draws them).
TEST(Placement, DebuggerBesideTheMainWindowWhenThereIsRoom)
{
    const QSize mainSize(699, 478);
    const QSize debuggerSize(828, 743);
    const struct
    {
        const char *name;
        QSize desktop;
        QPoint debugger;
        QPoint mainWindow;
        QMargins decorations{};
    } rows[] = {
        // Its own place would cover the keypad: both move so they fit side by side.
        {"1600x1000", {1600, 1000}, {772, 207}, {65, 261}},
        // Its own place leaves the main window clear: kept.
        {"1920x1080", {1920, 1080}, {1042, 287}, {305, 301}},
        {"2560x1440", {2560, 1440}, {1682, 647}, {465, 481}},
        // No room for both: its own place, as before.
        {"1280x1024", {1280, 1024}, {402, 231}, {145, 273}},
        // Framed: the debugger's right border ends on the desktop's last column.
        {"1600x1000 framed", {1600, 1000}, {770, 207}, {61, 261}, {1, 20, 1, 5}},
        // Its own place is measured with the window's size, framed or not.
        {"1920x1080 framed", {1920, 1080}, {1042, 287}, {305, 301}, {1, 20, 1, 5}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QRect mainFrame(mainWindowPlacement(row.desktop, mainSize), mainSize.grownBy(row.decorations));
        const DebuggerPlacement p =
            debuggerPlacement(QRect(QPoint(0, 0), row.desktop), mainFrame, debuggerSize, row.decorations);
        EXPECT_EQ(p.debugger, row.debugger);
        EXPECT_EQ(p.mainWindow, row.mainWindow);
        const QRect debuggerRect(p.debugger, debuggerSize.grownBy(row.decorations));
        const QRect mainRect(p.mainWindow, mainFrame.size());
        if (mainRect.width() + debuggerRect.width() <= row.desktop.width()) {
            EXPECT_FALSE(debuggerRect.intersects(mainRect));
            EXPECT_TRUE(QRect(QPoint(0, 0), row.desktop).contains(debuggerRect));
            EXPECT_TRUE(QRect(QPoint(0, 0), row.desktop).contains(mainRect));
        }
    }
}
