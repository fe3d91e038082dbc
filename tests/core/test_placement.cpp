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
// put it, the debugger asking for 900 x 800. A window manager may frame both
// with decorations (here a title bar and thin borders, as openbox draws them).
TEST(Placement, DebuggerBesideTheMainWindowCutToTheRoomThere)
{
    const QSize mainSize(699, 478);
    const QSize wanted(900, 800);
    constexpr int least = 340;
    const struct
    {
        const char *name;
        QSize desktop;
        QPoint debugger;
        QSize size;
        QPoint mainWindow;
        QMargins decorations{};
    } rows[] = {
        // The main window goes to the left edge, the debugger takes the rest.
        {"1600x1000", {1600, 1000}, {707, 200}, {893, 800}, {0, 261}},
        {"1600x1000 framed", {1600, 1000}, {709, 175}, {889, 800}, {0, 261}, {1, 20, 1, 5}},
        // Cut to the laptop's height and to the width beside the panel.
        {"1366x768", {1366, 768}, {707, 0}, {659, 768}, {0, 145}},
        // 1600x1000 at scale 1.5: narrow, but beside.
        {"1067x667", {1067, 667}, {707, 0}, {360, 667}, {0, 94}},
        // Room enough: the main window stays.
        {"1920x1080", {1920, 1080}, {1012, 280}, {900, 800}, {305, 301}},
        // Too narrow beside: at the right edge, over part of the panel.
        {"900x600", {900, 600}, {0, 0}, {900, 600}, {50, 61}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QRect desktop(QPoint(0, 0), row.desktop);
        const QRect mainFrame(mainWindowPlacement(row.desktop, mainSize), mainSize.grownBy(row.decorations));
        const DebuggerPlacement p = debuggerPlacement(desktop, mainFrame, wanted, least, row.decorations);
        EXPECT_EQ(p.debugger, row.debugger);
        EXPECT_EQ(p.size, row.size);
        EXPECT_EQ(p.mainWindow, row.mainWindow);
        const QRect debuggerRect(p.debugger, p.size.grownBy(row.decorations));
        const QRect mainRect(p.mainWindow, mainFrame.size());
        EXPECT_TRUE(desktop.contains(debuggerRect));
        if (p.size.width() >= least && p.debugger.x() > mainRect.left()) {
            EXPECT_FALSE(debuggerRect.intersects(mainRect));
            EXPECT_TRUE(desktop.contains(mainRect));
        }
    }
}

// A place kept from a larger screen comes back on the screen in use, whole.
TEST(Placement, KeptWithinDesktop)
{
    const QRect laptop(0, 0, 1366, 768);
    const QMargins decorations(1, 24, 1, 1);
    const struct
    {
        const char *name;
        QRect inside;
        QRect expected;
    } rows[] = {
        {"on it already", {100, 100, 699, 478}, {100, 100, 699, 478}},
        {"from a larger screen, larger than this one", {1700, 900, 1400, 1000}, {1, 24, 1364, 743}},
        {"past the right edge", {1000, 100, 699, 478}, {666, 100, 699, 478}},
        {"off the left edge", {-300, 50, 699, 478}, {1, 50, 699, 478}},
        {"above the top edge", {100, -200, 699, 478}, {100, 24, 699, 478}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keptWithinDesktop(laptop, row.inside, decorations), row.expected);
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
