// Where the windows go on the desktop, as plain geometry.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Where the main window goes on the primary screen: a quarter of the spare
// width from the left, centred vertically. Integer division truncates toward
// zero, so on a screen narrower than the window x is negative.
inline QPoint mainWindowPlacement(QSize screen, QSize window)
{
    return QPoint((screen.width() - window.width()) / 4, (screen.height() - window.height()) / 2);
}

// Keeping a window on the desktop: its frame moves left and up by what
// sticks out past the desktop's right and bottom edges, but never so far
// that its left or top edge (the title bar, the handle to move it back)
// leaves the desktop. A frame that does not stick out stays where it is.
// Returns the frame's new top-left corner.
inline QPoint keptOnDesktop(QRect desktop, QRect frame)
{
    QPoint corner = frame.topLeft();
    if (frame.right() > desktop.right())
        corner.setX(std::max(desktop.left(), frame.left() - (frame.right() - desktop.right())));
    if (frame.bottom() > desktop.bottom())
        corner.setY(std::max(desktop.top(), frame.top() - (frame.bottom() - desktop.bottom())));
    return corner;
}

// The height a window grows to: what it asks for, as far as the desktop holds
// it under the decorations' height, and never less than `least`.
inline int heightOnDesktop(QRect desktop, int decorationsHeight, int wanted, int least)
{
    return std::max(least, std::min(wanted, desktop.height() - decorationsHeight));
}

// The window manager's decorations (title bar, borders) between a window's
// frame and its inside; none while it has not framed the window yet.
inline QMargins decorationsAround(QRect frame, QRect inside)
{
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                    frame.bottom() - inside.bottom());
}

// Where the debugger window goes, and whether the main window moves to make
// room. The debugger's own place is 50 pixels in from the right and bottom
// edges of the desktop, measured with the window's size (so it is the same
// whatever the window manager draws around the window). On a desktop wide
// enough for both windows side by side, neither may cover the other: the
// debugger keeps its place when that leaves the main window clear; otherwise
// it goes just right of the main window, and if the desktop's right edge is
// in the way, the main window moves left so that both fit. On a desktop too
// narrow for both, the debugger keeps its place. `mainFrame` and the result
// are window frames in desktop coordinates; the debugger's frame is its size
// with the window manager's decorations around it, which count wherever the
// two windows must fit.
struct DebuggerPlacement
{
    QPoint debugger;   // top-left corner of the debugger's frame
    QPoint mainWindow; // top-left corner of the main window's frame (unchanged unless it had to move)
};

inline DebuggerPlacement debuggerPlacement(QRect desktop, QRect mainFrame, QSize debuggerSize,
                                           QMargins debuggerDecorations = QMargins())
{
    constexpr int edge = 50;
    constexpr int gap = 8;
    const QSize debuggerFrame = debuggerSize.grownBy(debuggerDecorations);
    const QPoint nearCorner(desktop.width() - debuggerSize.width() - edge,
                            desktop.height() - debuggerSize.height() - edge);
    // On a desktop shorter or narrower than the window and its margin (a
    // 1366x768 laptop screen), its own place would put the title bar above
    // the desktop, out of reach of the pointer: the top and left edges stay
    // on the desktop.
    const QPoint reachable(std::max(nearCorner.x(), desktop.left()), std::max(nearCorner.y(), desktop.top()));
    DebuggerPlacement placement{reachable, mainFrame.topLeft()};
    const bool roomForBoth = mainFrame.width() + gap + debuggerFrame.width() <= desktop.width();
    if (!roomForBoth || !QRect(reachable, debuggerFrame).intersects(mainFrame))
        return placement;
    // Beside the main window at the same height; kept on the desktop, which
    // never lifts the title bar above it.
    const QRect beside(QPoint(mainFrame.right() + 1 + gap, reachable.y()), debuggerFrame);
    placement.debugger = keptOnDesktop(desktop, beside);
    placement.mainWindow.rx() -= beside.left() - placement.debugger.x();
    return placement;
}
