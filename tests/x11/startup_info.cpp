/*
 * Collects the X11 startup-notification messages sent to the root window and parses each one into
 * a StartupMessage. The constructor selects property changes on the root over the listener's own
 * connection, then pumps once. After that, pump and serverTime both read that connection's event
 * queue and hand each client message to take. take joins a sender window's 20-byte pieces in
 * partial_ until a nul ends the text, then parses it, stamps it with now() and appends it to
 * messages_.
 */
#include "startup_info.h"

#include <cstdlib>
#include <cstring>

StartupMessage ParseStartupMessage(const QByteArray& text) {
    StartupMessage message;
    message.text = text;
    const int colon = text.indexOf(':');
    // Text with no colon keeps an empty type and no keys.
    if (colon < 0) return message;
    message.type = text.left(colon);
    int i = colon + 1;
    const int n = text.size();
    for (;;) {
        while (i < n && text[i] == ' ') ++i;
        const int equals = text.indexOf('=', i);
        // Scanning stops at the end of the text or when no '=' follows, so trailing words without
        // one are dropped.
        if (i >= n || equals < 0) break;
        const QByteArray key = text.mid(i, equals - i);
        QByteArray value;
        bool quoted = false;
        // A blank ends the value only outside quotes, and quote signs toggle quoting without being
        // kept, so NAME="x y" Z=1 gives NAME as x y and Z as 1.
        for (i = equals + 1; i < n && (quoted || text[i] != ' '); ++i) {
            if (text[i] == '"') {
                quoted = !quoted;
            } else if (text[i] == '\\' && i + 1 < n) {
                value += text[++i];
            } else {
                value += text[i];
            }
        }
        // A repeated key replaces the earlier value.
        message.keys.insert(key, value);
    }
    return message;
}

StartupInfoListener::StartupInfoListener() : c_(server_.connection()) {
    // Without a display the listener stays unconnected, and its atoms and root stay at none.
    if (c_ == nullptr) return;
    root_ = server_.root();
    begin_ = server_.atom("_NET_STARTUP_INFO_BEGIN");
    more_ = server_.atom("_NET_STARTUP_INFO");
    // Senders address the root window with the property-change mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    clock_.start();
    // The round trip in pump makes sure the event mask is in force on the server before the
    // constructor returns, so messages sent after that are seen.
    pump();
}

uint32_t StartupInfoListener::serverTime() {
    // The server stamps the change of a property of a window of our own.
    const xcb_window_t w = xcb_generate_id(c_);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c_);
    uint32_t time = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
        // Clearing the top bit, which marks events delivered through SendEvent, lets the client
        // messages other programs send be recognised.
        const auto type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->window == w) {
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        } else if (type == XCB_CLIENT_MESSAGE) {
            // Client messages that arrive meanwhile are kept, since this loop consumes them from
            // the same queue pump reads.
            take(*reinterpret_cast<xcb_client_message_event_t*>(event));
        }
        free(event);
        if (time != 0) break;
    }
    xcb_destroy_window(c_, w);
    xcb_flush(c_);
    // Gives 0 if the connection fails before the notify arrives.
    return time;
}

void StartupInfoListener::pump() {
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            take(*reinterpret_cast<xcb_client_message_event_t*>(event));
        }
        free(event);
    }
}

void StartupInfoListener::take(const xcb_client_message_event_t& event) {
    // Startup messages travel as format-8 client messages of 20 bytes each.
    if (event.format != 8 || (event.type != begin_ && event.type != more_)) return;
    // A message begins with a BEGIN piece and goes on, from the same sender
    // window, until a piece holds its closing nul.
    if (event.type == begin_) partial_[event.window].clear();
    // A continuation from a window that has no BEGIN in progress is dropped.
    if (event.type == more_ && !partial_.contains(event.window)) return;
    const char* bytes = reinterpret_cast<const char*>(event.data.data8);
    const void* nul = std::memchr(bytes, '\0', 20);
    // The piece's text runs up to its first nul, or over all 20 bytes if it has none.
    const int length = nul ? static_cast<int>(static_cast<const char*>(nul) - bytes) : 20;
    partial_[event.window].append(bytes, length);
    if (nul == nullptr) return;
    // take removes the window's entry, so that window's next message must start with a new BEGIN.
    StartupMessage message = ParseStartupMessage(partial_.take(event.window));
    message.atMs = now();
    messages_.push_back(message);
}
