#include "shell/window_manager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

namespace kolbix::windowManager {

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> reply(T *value)
{
    return Reply<T>(value, &std::free);
}

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto answer =
        reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, false, strlen(name), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, empty when the window has none of that type.
template <class T>
std::span<const T> values(const Reply<xcb_get_property_reply_t> &property, xcb_atom_t type)
{
    if (!property || property->type != type || property->format != 32)
        return {};
    return {static_cast<const T *>(xcb_get_property_value(property.get())),
            std::size_t(xcb_get_property_value_length(property.get()) / 4)};
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, uint32_t length)
{
    return reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, name, type, 0, length), nullptr));
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

void askForCaptionOnly(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // The Motif hints: flags, functions, decorations, input mode, status. Window managers differ
    // in what they make of them. openbox learns from the decorations only whether there is a
    // title bar, and keeps its icon and minimize and close boxes whatever the functions say.
    // mutter (GNOME) and KWin (KDE) tell only "no decorations" from the rest and draw the boxes
    // of the functions allowed: no close or maximize box (and neither honours Alt+F4 without the
    // close function); under GNOME's default buttons (a close box alone) the caption stands
    // alone, while KWin keeps its window menu button and a minimize box. Minimizing stays a
    // function, since mutter refuses to minimize a window whose hints leave it out.
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { Move = 4, Minimize = 8 };
    enum : uint32_t { Border = 2, Title = 8 };
    const std::array<uint32_t, 5> hints{Functions | Decorations, Move | Minimize, Border | Title, 0,
                                        0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32,
                        hints.size(), hints.data());
    xcb_flush(c);
}

QMargins expectedFrame(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");

    // Without a window manager that answers the request, the window gets no frame to allow for.
    const auto supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    const auto atoms = values<xcb_atom_t>(supported, XCB_ATOM_ATOM);
    if (std::find(atoms.begin(), atoms.end(), request) == atoms.end())
        return {};

    // A window on screen carries its frame's extents: the request is answered only for a window
    // not mapped, so asking again would delete them and learn nothing. A window not mapped is
    // asked afresh, since its frame follows hints set since the last answer (a dialog's parent).
    const auto convert = [window](std::span<const uint32_t> frame) {
        // Left, right, top, bottom, in the screen's pixels.
        const qreal ratio = window->devicePixelRatioF();
        return QMargins(qRound(frame[0] / ratio), qRound(frame[2] / ratio),
                        qRound(frame[1] / ratio), qRound(frame[3] / ratio));
    };
    if (window->isVisible()) {
        const auto known = property(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (const auto frame = values<uint32_t>(known, XCB_ATOM_CARDINAL); frame.size() == 4)
            return convert(frame);
    }

    xcb_delete_property(c, id, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);

    // The answer is a property the window manager sets on the window; its change is an event
    // that Qt's own event reader takes, so the property is read until it is there.
    const QDeadlineTimer deadline(500);
    do {
        const auto answer = property(c, id, extents, XCB_ATOM_CARDINAL, 4);
        const auto frame = values<uint32_t>(answer, XCB_ATOM_CARDINAL);
        if (frame.size() == 4)
            return convert(frame);
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return {};
}

void forgetMinimized(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // Flags, input, initial state, icon pixmap, icon window, icon x and y, icon mask, group.
    enum : uint32_t { StateHint = 2, NormalState = 1, IconicState = 3 };
    const auto id = xcb_window_t(window->winId());
    const auto current = property(c, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    const auto fields = values<uint32_t>(current, XCB_ATOM_WM_HINTS);
    if (fields.size() < 3 || !(fields[0] & StateHint) || fields[2] != IconicState)
        return;
    std::array<uint32_t, 9> hints{};
    std::copy(fields.begin(), fields.begin() + std::min(fields.size(), hints.size()),
              hints.begin());
    hints[2] = NormalState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        hints.size(), hints.data());
    xcb_flush(c);
}

} // namespace kolbix::windowManager
