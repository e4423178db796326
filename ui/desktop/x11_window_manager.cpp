#include "desktop/x11_window_manager.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace nebulor {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* Connection() {
    if (!OnX11()) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Several atoms for one wait on the server: every question is sent before the
// first answer is read.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* c, const std::vector<const char*>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names) {
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
    }
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                &std::free);
        atoms.push_back(reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    }
    return atoms;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    return Atoms(c, {name}).front();
}

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The first 32-bit values of a property, or none when the window lacks it.
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type, uint32_t count) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, property, type, 0, count);
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr),
                                             &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<uint32_t>(values, values + length);
}

// An EWMH manager names a child window of its own on the root, and that child
// names itself; a stale name left by a manager that has gone does not.
bool WindowManagerRunning(xcb_connection_t* c) {
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> child = Property32(c, Root(c), check, XCB_ATOM_WINDOW, 1);
    if (child.empty()) return false;
    const std::vector<uint32_t> self = Property32(c, child[0], check, XCB_ATOM_WINDOW, 1);
    return !self.empty() && self[0] == child[0];
}

bool Holds(const std::vector<uint32_t>& atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// A request about `window` to the window manager, as EWMH asks clients to send it.
void AskManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

constexpr uint32_t kRemoveState = 0;
constexpr uint32_t kAddState = 1;

// Asks the manager to add or remove the full-screen state of a mapped window.
void ChangeFullScreenState(xcb_connection_t* c, xcb_window_t window, uint32_t action) {
    constexpr uint32_t kFromApplication = 1;
    AskManager(c, window, Atom(c, "_NET_WM_STATE"),
               {action, Atom(c, "_NET_WM_STATE_FULLSCREEN"), 0, kFromApplication});
}

// Window states for an unmapped window; Qt merges them with its own when it maps it.
void AppendStates(QWidget& window, std::initializer_list<const char*> names) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return;
    std::vector<const char*> asked(names);
    asked.push_back("_NET_WM_STATE");
    std::vector<xcb_atom_t> states = Atoms(c, asked);
    const xcb_atom_t property = states.back();
    states.pop_back();
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                        property, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()),
                        states.data());
    xcb_flush(c);
}

// The server counts device pixels; the widgets count logical ones.
int Logical(double devicePixels, const QWidget& window) {
    return static_cast<int>(std::lround(devicePixels / window.devicePixelRatioF()));
}

// Device pixels in the order left, right, top, bottom, as the property holds them.
QMargins LogicalMargins(const std::vector<uint32_t>& v, const QWidget& window) {
    return QMargins(Logical(v[0], window), Logical(v[2], window), Logical(v[1], window),
                    Logical(v[3], window));
}

std::optional<QMargins> FrameExtentsProperty(xcb_connection_t* c, const QWidget& window) {
    const std::vector<uint32_t> v =
        Property32(c, static_cast<xcb_window_t>(window.effectiveWinId()),
                   Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    return LogicalMargins(v, window);
}

// Qt already selects property changes on its own windows; this only listens.
class FrameExtentsFilter : public FrameExtentsWatch, public QAbstractNativeEventFilter {
public:
    FrameExtentsFilter(xcb_connection_t* c, QWidget& window, std::function<void()> changed)
        : window_(&window),
          id_(static_cast<xcb_window_t>(window.winId())),
          atom_(Atom(c, "_NET_FRAME_EXTENTS")),
          changed_(std::move(changed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameExtentsFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != id_ || notify->atom != atom_ || window_.isNull()) return false;
        // Qt updates its own view of the window after this filter; act after that.
        QMetaObject::invokeMethod(window_, changed_, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
    xcb_window_t id_;
    xcb_atom_t atom_;
    std::function<void()> changed_;
};

}  // namespace

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt merges these with the states it sets itself when it maps the window.
// Full screen rather than "above": a manager keeps a full-screen window's own
// dialogs above it, sizes it to exactly its monitor, and lifts it over panels.
void KeepOutOfTaskBarAndOverPanels(QWidget& window) {
    AppendStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                          "_NET_WM_STATE_FULLSCREEN"});
}

void KeepAbovePanelsWhileDialogActive(QWidget& window, bool lift) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return;
    const xcb_atom_t layer = Atom(c, "_WIN_LAYER");
    const std::vector<uint32_t> protocols =
        Property32(c, Root(c), Atom(c, "_WIN_PROTOCOLS"), XCB_ATOM_ATOM, 64);
    if (!Holds(protocols, layer)) return;
    constexpr uint32_t kNormalLayer = 4;
    constexpr uint32_t kAboveDockLayer = 10;
    AskManager(c, static_cast<xcb_window_t>(window.winId()), layer,
               {lift ? kAboveDockLayer : kNormalLayer});
    xcb_flush(c);
}

void KeepFullScreen(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !window.isVisible()) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::vector<uint32_t> states =
        Property32(c, id, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
    if (Holds(states, Atom(c, "_NET_WM_STATE_FULLSCREEN"))) return;
    ChangeFullScreenState(c, id, kAddState);
    xcb_flush(c);
}

void KeepOutOfTaskBar(QWidget& window) {
    AppendStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void MoveFullScreenWindow(QWidget& window, const QRect& rect) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !window.isVisible()) {
        window.setGeometry(rect);
        return;
    }
    // Qt sends its own requests over the same connection, so the manager sees
    // the three in this order. The native window is moved, not the widget: a
    // widget moved by hand drops the full-screen state Qt has seen it take, and
    // Qt would then ask the manager to end full screen after the three.
    const auto id = static_cast<xcb_window_t>(window.winId());
    ChangeFullScreenState(c, id, kRemoveState);
    window.windowHandle()->setGeometry(rect);
    ChangeFullScreenState(c, id, kAddState);
    xcb_flush(c);
}

std::optional<QMargins> FrameExtentsBeforeMapping(QWidget& window, int deadlineMs) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return std::nullopt;
    if (!WindowManagerRunning(c)) return QMargins();
    // A manager that does not take the question, or once let it go unanswered,
    // is not asked.
    static bool unanswered = false;
    const xcb_atom_t question = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<uint32_t> supported =
        Property32(c, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (unanswered || !Holds(supported, question)) return std::nullopt;

    AskManager(c, static_cast<xcb_window_t>(window.winId()), question, {});
    xcb_flush(c);

    const QDeadlineTimer deadline(deadlineMs);
    do {
        if (std::optional<QMargins> frame = FrameExtentsProperty(c, window)) return frame;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    unanswered = true;
    return std::nullopt;
}

std::optional<QMargins> ReportedFrameExtents(const QWidget& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window.effectiveWinId() == 0) return std::nullopt;
    return FrameExtentsProperty(c, window);
}

std::optional<QRect> ClientRectOnServer(const QWidget& window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !window.isVisible() || window.effectiveWinId() == 0) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.effectiveWinId());
    ReplyPtr<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    ReplyPtr<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(c), 0, 0),
                                        nullptr),
        &std::free);
    if (!size || !at) return std::nullopt;
    return QRect(Logical(at->dst_x, window), Logical(at->dst_y, window),
                 Logical(size->width, window), Logical(size->height, window));
}

std::unique_ptr<FrameExtentsWatch> WatchFrameExtents(QWidget& window,
                                                     std::function<void()> changed) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return nullptr;
    return std::make_unique<FrameExtentsFilter>(c, window, std::move(changed));
}

}  // namespace nebulor
