// What the X server itself says about a window, read over a connection of the
// test's own, so nothing Qt caches can stand in for it.
#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class X11Server {
public:
    X11Server();
    ~X11Server();
    X11Server(const X11Server&) = delete;
    X11Server& operator=(const X11Server&) = delete;

    bool connected() const { return c_ != nullptr; }
    xcb_connection_t* connection() const { return c_; }
    xcb_window_t root() const;
    xcb_atom_t atom(const char* name) const;

    // The window's title as the window manager reads it (_NET_WM_NAME).
    QString title(xcb_window_t window) const;
    // The names of the states in the window's _NET_WM_STATE.
    QStringList states(xcb_window_t window) const;
    // The client area on the root window.
    QRect clientRect(xcb_window_t window) const;
    // Its outer edges as a user sees them: the client area with the frame the
    // manager reports around it (_NET_FRAME_EXTENTS; mutter's frame window also
    // holds invisible borders to grab for resizing, which this leaves out), or
    // else the outermost window that holds it, the manager's frame or itself.
    QRect outerRect(xcb_window_t window) const;
    // Whether the manager stacks `upper` above `lower` (_NET_CLIENT_LIST_STACKING).
    bool stackedAbove(xcb_window_t upper, xcb_window_t lower) const;
    // The visible windows other than `ours` (each with whatever frames it) that lie
    // over part of `window`: a panel drawn over it, say. Each as "id WxH+X+Y".
    QStringList windowsOver(xcb_window_t window, const std::vector<xcb_window_t>& ours) const;
    // The window that holds the keyboard focus.
    xcb_window_t inputFocus() const;
    // The viewable client window of process `pid` titled `title` (_NET_WM_NAME),
    // among the windows the manager manages, or XCB_WINDOW_NONE.
    xcb_window_t viewableClient(qint64 pid, const QString& title) const;

private:
    std::vector<uint32_t> property32(xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type) const;
    // The child of the root that holds `window`: the manager's frame, or itself.
    xcb_window_t topLevel(xcb_window_t window) const;

    xcb_connection_t* c_ = nullptr;
};
