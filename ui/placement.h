// Where the main window goes on the primary screen: a quarter of the spare
// width from the left, centred vertically. Integer division truncates toward
// zero, so on a screen narrower than the window x is negative.
#pragma once

#include <QPoint>
#include <QSize>

inline QPoint mainWindowPlacement(QSize screen, QSize window)
{
    return QPoint((screen.width() - window.width()) / 4, (screen.height() - window.height()) / 2);
}

#include <QRect>

// Where the debugger window goes, and whether the main window moves to make
// room. The debugger's own place is 50 pixels in from the right and bottom
// edges of the desktop. On a desktop wide enough for both windows side by
// side, neither may cover the other: the debugger keeps its place when that
// leaves the main window clear; otherwise it goes just right of the main
// window, and if the desktop's right edge is in the way, the main window
// moves left so that both fit. On a desktop too narrow for both, the
// debugger keeps its place. Rectangles are window frames in desktop
// coordinates.
struct DebuggerPlacement
{
    QPoint debugger;   // top-left corner of the debugger's frame
    QPoint mainWindow; // top-left corner of the main window's frame (unchanged unless it had to move)
};

inline DebuggerPlacement debuggerPlacement(QRect desktop, QRect mainFrame, QSize debuggerFrame)
{
    constexpr int edge = 50;
    constexpr int gap = 8;
    const QPoint nearCorner(desktop.width() - debuggerFrame.width() - edge,
                            desktop.height() - debuggerFrame.height() - edge);
    DebuggerPlacement placement{nearCorner, mainFrame.topLeft()};
    const bool roomForBoth = mainFrame.width() + gap + debuggerFrame.width() <= desktop.width();
    if (!roomForBoth || !QRect(nearCorner, debuggerFrame).intersects(mainFrame))
        return placement;
    placement.debugger.setX(mainFrame.right() + 1 + gap);
    const int overflow = placement.debugger.x() + debuggerFrame.width() - (desktop.right() + 1);
    if (overflow > 0) {
        placement.debugger.rx() -= overflow;
        placement.mainWindow.rx() -= overflow;
    }
    // Keep the title bars on the desktop.
    placement.debugger.setY(qMax(placement.debugger.y(), desktop.top()));
    return placement;
}
