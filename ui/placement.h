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

// Where the debugger window goes, how large it is, and whether the main
// window moves to make room. The debugger stands beside the front panel,
// right of it at the same height, with the size it asks for cut to the room
// there: the desktop's height, and the width from the main window to the
// desktop's right edge (the main window moves left, as far as the desktop's
// left edge, when that gives the debugger the width it wants). Only where
// that room is narrower than `least` does the debugger go to the desktop's
// right edge, over part of the front panel, as wide as it asks (or as the
// desktop). `mainFrame` and the corners are window frames in desktop
// coordinates; `size` is the debugger's inside, without the decorations
// (title bar, borders) the window manager draws around it.
struct DebuggerPlacement
{
    QPoint debugger;   // top-left corner of the debugger's frame
    QPoint mainWindow; // top-left corner of the main window's frame (unchanged unless it had to move)
    QSize size;        // the debugger's inside
};

inline DebuggerPlacement debuggerPlacement(QRect desktop, QRect mainFrame, QSize wanted, int least,
                                           QMargins decorations = QMargins())
{
    constexpr int gap = 8;
    const int extraWidth = decorations.left() + decorations.right();
    const int extraHeight = decorations.top() + decorations.bottom();
    DebuggerPlacement placement{{}, mainFrame.topLeft(), {}};
    // Room right of the main window, moving it left if that helps.
    const int wantedFrame = wanted.width() + extraWidth;
    int room = desktop.right() - mainFrame.right() - gap;
    if (room < wantedFrame) {
        const int shift = std::min(wantedFrame - room, std::max(0, mainFrame.left() - desktop.left()));
        placement.mainWindow.rx() -= shift;
        room += shift;
    }
    const int height = std::min(wanted.height(), desktop.height() - extraHeight);
    int width = std::min(wanted.width(), room - extraWidth);
    int x = placement.mainWindow.x() + mainFrame.width() + gap;
    if (width < least) {
        // No room beside: the main window stays where it was.
        placement.mainWindow = mainFrame.topLeft();
        width = std::min(wanted.width(), desktop.width() - extraWidth);
        x = desktop.right() + 1 - (width + extraWidth);
    }
    const int frameHeight = height + extraHeight;
    const int y = std::max(desktop.top(), std::min(mainFrame.top(), desktop.bottom() + 1 - frameHeight));
    placement.debugger = QPoint(x, y);
    placement.size = QSize(width, height);
    return placement;
}

// A window's place as kept from an earlier run, brought onto the desktop in
// use (a smaller screen, another resolution): no larger than the desktop
// with its decorations, and moved so that the whole frame is on it.
// Returns the inside's new geometry.
inline QRect keptWithinDesktop(QRect desktop, QRect inside, QMargins decorations)
{
    const QSize most(desktop.width() - decorations.left() - decorations.right(),
                     desktop.height() - decorations.top() - decorations.bottom());
    const QSize size = inside.size().boundedTo(most);
    QRect frame(inside.topLeft() - QPoint(decorations.left(), decorations.top()), size.grownBy(decorations));
    frame.moveLeft(std::max(desktop.left(), std::min(frame.left(), desktop.right() + 1 - frame.width())));
    frame.moveTop(std::max(desktop.top(), std::min(frame.top(), desktop.bottom() + 1 - frame.height())));
    return QRect(frame.topLeft() + QPoint(decorations.left(), decorations.top()), size);
}
