/*
 * Works in two stages: the atoms are fetched once at construction, then each native event runs
 * through nativeEventFilter, whose cheap checks on event type, window and modal state come before
 * isCloseRequest reads the message. Atoms left at zero make every comparison fail, so the filter
 * lets everything pass. The watched window is held by plain pointer and dereferenced without a
 * null check, so it must outlive the filter's use.
 */
#include "closerequest.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#ifdef TARRA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

CloseRequestFilter::Atoms serverAtoms()
{
    CloseRequestFilter::Atoms atoms;
#ifdef TARRA_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return atoms;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        // The 0 asks the server to create the atom if it does not exist yet. A failed request
        // gives no reply and yields 0; a reply is the caller's to free.
        const auto intern = [connection](const char *name) -> uint32_t {
            const xcb_intern_atom_cookie_t cookie =
                xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
            const uint32_t atom = reply ? reply->atom : 0;
            std::free(reply);
            return atom;
        };
        atoms.protocols = intern("WM_PROTOCOLS");
        atoms.deleteWindow = intern("WM_DELETE_WINDOW");
    }
    // Outside the test above because even a failed connection is an object that must be released.
    xcb_disconnect(connection);
#endif
    return atoms;
}

} // namespace

CloseRequestFilter::CloseRequestFilter(QWidget *window, std::function<void()> closeBlocked)
    : CloseRequestFilter(window, std::move(closeBlocked), serverAtoms())
{
}

CloseRequestFilter::CloseRequestFilter(QWidget *window, std::function<void()> closeBlocked, Atoms atoms)
    : window(window), closeBlocked(std::move(closeBlocked)), atoms(atoms)
{
}

bool CloseRequestFilter::isCloseRequest(const void *message, Atoms atoms, uint32_t window)
{
#ifdef TARRA_HAVE_XCB
    if (atoms.protocols == 0 || atoms.deleteWindow == 0)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client, as the window
    // manager's requests are.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *request = static_cast<const xcb_client_message_event_t *>(message);
    // WM_PROTOCOLS messages also carry other requests, so the first data word decides; format 32
    // makes data32 the right view of the payload.
    return request->format == 32 && request->window == window && request->type == atoms.protocols
           && request->data.data32[0] == atoms.deleteWindow;
#else
    (void)message;
    (void)atoms;
    (void)window;
    return false;
#endif
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray &eventType, void *message, NativeResult *result)
{
    // The type string comes first: it tells what message points to. A widget has no window handle
    // until its native window exists, and winId is read through it below.
    if (eventType != "xcb_generic_event_t" || !window->isVisible() || !window->windowHandle())
        return false;
    // Unblocked, Qt turns the request into the window's close event itself.
    if (!QApplication::activeModalWidget() && !QGuiApplication::modalWindow())
        return false;
    if (!isCloseRequest(message, atoms, uint32_t(window->windowHandle()->winId())))
        return false;
    // Not from inside the native event's dispatch: from the event loop.
    QMetaObject::invokeMethod(window, closeBlocked, Qt::QueuedConnection);
    if (result)
        *result = 0;
    // True ends the event's handling here, so Qt does not process it as well.
    return true;
}
