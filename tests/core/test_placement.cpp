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
        // Shorter than the debugger and its margin: its title bar stays on the desktop.
        {"1366x768", {1366, 768}, {488, 0}, {166, 145}},
        {"1024x600", {1024, 600}, {146, 0}, {81, 61}},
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

// A window that sticks out past the desktop's right or bottom edge comes back
// by as much, its left and top edges never leaving the desktop.
TEST(Placement, KeptOnDesktop)
{
    const QRect screen(0, 0, 1600, 1000);
    const QRect underTopBar(0, 30, 1600, 970); // the area left by a 30-pixel bar at the top
    const struct
    {
        const char *name;
        QRect desktop;
        QRect frame;
        QPoint corner;
    } rows[] = {
        {"inside", screen, {718, 207, 882, 768}, {718, 207}},
        {"on the last column and row", screen, {718, 232, 882, 768}, {718, 232}},
        {"one column past the right edge", screen, {719, 187, 882, 768}, {718, 187}},
        {"past the bottom edge", screen, {100, 500, 882, 768}, {100, 232}},
        {"past both", screen, {719, 207, 1546, 1000}, {54, 0}},
        {"wider and taller than the desktop", screen, {300, 200, 1700, 1100}, {0, 0}},
        {"past the bottom of an area below a bar", underTopBar, {54, 100, 1546, 1000}, {54, 30}},
        {"off the left edge only: left there", screen, {-20, 100, 880, 743}, {-20, 100}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keptOnDesktop(row.desktop, row.frame), row.corner);
    }
}
