/*
 * Wraps one XCB connection and answers questions about windows straight from the X server and from
 * the window manager's EWMH properties. Every query sends its request and waits for the reply, and
 * Owned frees each reply when it goes out of scope. Property reads go through property32. topLevel
 * walks up to the root's child, which outerRect and windowsOver use together with clientRect.
 * viewableClient matches _NET_CLIENT_LIST entries by pid, title and map state.
 */
#include "x11_server.h"

#include <QMargins>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace

X11Server::X11Server() {
    // A null display name connects to the display named in DISPLAY.
    c_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, and that object must still be
    // disconnected; leaving c_ null then makes connected() false.
    if (xcb_connection_has_error(c_) != 0) {
        xcb_disconnect(c_);
        c_ = nullptr;
    }
}

X11Server::~X11Server() {
    if (c_ != nullptr) xcb_disconnect(c_);
}

xcb_window_t X11Server::root() const {
    // The root of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

xcb_atom_t X11Server::atom(const char* name) const {
    auto reply = Owned(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<uint32_t> X11Server::property32(xcb_window_t window, xcb_atom_t property,
                                            xcb_atom_t type) const {
    auto reply = Owned(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length here is in bytes, four to each 32-bit item.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

QString X11Server::title(xcb_window_t window) const {
    auto reply = Owned(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr));
    // A missing property gives an empty value, and so an empty title.
    if (!reply) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

QStringList X11Server::states(xcb_window_t window) const {
    QStringList names;
    for (uint32_t state : property32(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM)) {
        // One round trip per atom; any atom whose name cannot be fetched is left out.
        auto reply = Owned(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, state), nullptr));
        if (!reply) continue;
        names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                     xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

QRect X11Server::clientRect(xcb_window_t window) const {
    auto geometry = Owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
    auto at = Owned(xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root(), 0, 0), nullptr));
    if (!geometry || !at) return {};
    return {at->dst_x, at->dst_y, geometry->width, geometry->height};
}

xcb_window_t X11Server::topLevel(xcb_window_t window) const {
    xcb_window_t outer = window;
    for (;;) {
        auto tree = Owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, outer), nullptr));
        if (!tree) return XCB_WINDOW_NONE;
        // The root's direct child holds the window; a failed query, such as one for a destroyed
        // window, gives XCB_WINDOW_NONE.
        if (tree->parent == tree->root) return outer;
        outer = tree->parent;
    }
}

QRect X11Server::outerRect(xcb_window_t window) const {
    // Left, right, top, bottom.
    const std::vector<uint32_t> frame =
        property32(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // QMargins takes left, top, right, bottom, hence indices 0, 2, 1, 3. A client at 100,50 sized
    // 400x300 with extents 2,2,30,2 gives x 98, y 20 and a size of 404x332.
    if (frame.size() == 4) {
        const QRect client = clientRect(window);
        return client.isNull() ? QRect()
                               : client.marginsAdded(QMargins(int(frame[0]), int(frame[2]),
                                                              int(frame[1]), int(frame[3])));
    }
    // Without the property, the root's child that holds the window stands for its outer edges.
    const xcb_window_t outer = topLevel(window);
    return outer == XCB_WINDOW_NONE ? QRect() : clientRect(outer);
}

QStringList X11Server::windowsOver(xcb_window_t window,
                                   const std::vector<xcb_window_t>& ours) const {
    const xcb_window_t outer = topLevel(window);
    const QRect area = clientRect(outer);
    std::vector<xcb_window_t> own;
    // Our windows are compared at top level, so their frames are skipped too.
    for (xcb_window_t w : ours) own.push_back(topLevel(w));
    auto tree = Owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, root()), nullptr));
    if (!tree) return {QStringLiteral("no window tree")};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    QStringList over;
    bool above = false;  // children come bottom to top
    for (int i = 0; i < count; ++i) {
        const xcb_window_t child = children[i];
        if (child == outer) {
            above = true;
            continue;
        }
        // Only children after the window's top level lie above it, so every child before it is
        // skipped.
        if (!above || std::find(own.begin(), own.end(), child) != own.end()) continue;
        auto attributes = Owned(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, child), nullptr));
        // Unmapped and input-only windows show nothing, so they cover nothing.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) {
            continue;
        }
        const QRect r = clientRect(child);
        if (!r.intersects(area)) continue;
        // The id in hex, then the size and the position on the root.
        over << QStringLiteral("0x%1 %2x%3+%4+%5")
                    .arg(child, 0, 16)
                    .arg(r.width())
                    .arg(r.height())
                    .arg(r.x())
                    .arg(r.y());
    }
    return over;
}

xcb_window_t X11Server::inputFocus() const {
    auto reply = Owned(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return reply ? reply->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

bool X11Server::stackedAbove(xcb_window_t upper, xcb_window_t lower) const {
    // Bottom to top.
    const std::vector<uint32_t> stack =
        property32(root(), atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    int upperAt = -1;
    int lowerAt = -1;
    for (int i = 0; i < static_cast<int>(stack.size()); ++i) {
        if (stack[i] == upper) upperAt = i;
        if (stack[i] == lower) lowerAt = i;
    }
    // A window missing from the list is neither above nor below, so this gives false.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

xcb_window_t X11Server::viewableClient(qint64 pid, const QString& name) const {
    for (uint32_t w : property32(root(), atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = property32(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        // The pid must be the property's one value, and the title must match exactly.
        if (owner.size() != 1 || owner[0] != pid || title(w) != name) continue;
        auto attributes =
            Owned(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
        // Viewable means mapped with every ancestor mapped; the first match in list order wins.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) return w;
    }
    return XCB_WINDOW_NONE;
}
