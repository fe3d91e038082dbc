// CloseRequestFilter: the window manager's close button on the main window
// while a modal box is up.
//
// Qt drops a window system's close request for a window that a modal dialog
// blocks, so with a message box up (an illegal instruction, a question, the
// About box) the main window's close button did nothing at all. On X11 the
// request is a WM_DELETE_WINDOW client message; this filter sees it before
// Qt does, and when it is for the watched window while a modal dialog is up,
// takes it and runs the window's `closeBlocked` action from the event loop
// (the dialogs' own loops run it too). Unblocked, the request is left to Qt,
// which delivers the usual close event.
//
// The atoms are the X server's: they are learnt once, on a connection of
// the filter's own to the display Qt uses (the DISPLAY variable). On another
// platform, or without the X C binding at build time, the filter does
// nothing.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;

class CloseRequestFilter : public QAbstractNativeEventFilter
{
public:
    struct Atoms
    {
        uint32_t protocols = 0;    // WM_PROTOCOLS
        uint32_t deleteWindow = 0; // WM_DELETE_WINDOW
    };

    // Asks the X server for the atoms when the application runs on X11.
    CloseRequestFilter(QWidget *window, std::function<void()> closeBlocked);
    CloseRequestFilter(QWidget *window, std::function<void()> closeBlocked, Atoms atoms);

    // Qt 6 passes the result as a qintptr, Qt 5 as a long.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    using NativeResult = qintptr;
#else
    using NativeResult = long;
#endif
    bool nativeEventFilter(const QByteArray &eventType, void *message, NativeResult *result) override;

    // Whether an X event is the request to close the X window `window`.
    static bool isCloseRequest(const void *message, Atoms atoms, uint32_t window);

private:
    QWidget *window;
    std::function<void()> closeBlocked;
    Atoms atoms;
};
