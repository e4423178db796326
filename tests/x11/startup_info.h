// The launcher's side of X11 startup notification: every _NET_STARTUP_INFO
// message any client sends to the root window, put together from its 20-byte
// pieces and read into its type and keys.
#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <vector>

#include "x11_server.h"

struct StartupMessage {
    QByteArray text;                    // as sent, without its closing nul
    QByteArray type;                    // "new", "change", "remove"
    QMap<QByteArray, QByteArray> keys;  // values unquoted and unescaped
    qint64 atMs = 0;                    // when it arrived, on the listener's clock
};

// "remove: ID=\"a b\" NAME=x" into its type and keys; quotes and backslashes in a
// value are taken away as a launcher takes them.
StartupMessage ParseStartupMessage(const QByteArray& text);

class StartupInfoListener {
public:
    StartupInfoListener();

    bool connected() const { return c_ != nullptr; }
    // Milliseconds since the listener began listening.
    qint64 now() const { return clock_.elapsed(); }
    // The X server's clock now, as a launcher reads it for the _TIME of an ID.
    uint32_t serverTime();

    // Takes in whatever the server has delivered; after a round trip, so every
    // message sent before the call's request reached the server is in.
    void pump();
    const std::vector<StartupMessage>& messages() const { return messages_; }

private:
    void take(const xcb_client_message_event_t& event);

    X11Server server_;  // a connection of the listener's own, for its events
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t begin_ = XCB_ATOM_NONE;
    xcb_atom_t more_ = XCB_ATOM_NONE;
    QElapsedTimer clock_;
    QMap<xcb_window_t, QByteArray> partial_;  // messages still coming, by sender window
    std::vector<StartupMessage> messages_;
};
