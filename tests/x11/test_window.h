// Windows a test makes on a connection of its own, as another program gives one to
// the screensaver, and what the server shows in them.
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QSize>
#include <cstdint>

#include "x11_server.h"

// A mapped top-level window of the given depth and visual class, black until
// someone draws on it. It exists for every other client once the constructor returns.
class TestWindow {
public:
    TestWindow(const X11Server& x, QSize size, std::uint8_t depth = 24,
               std::uint8_t visualClass = XCB_VISUAL_CLASS_TRUE_COLOR);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    xcb_window_t id() const { return id_; }
    void Resize(QSize size) const;
    void Destroy();
    // What the server shows in the window now; a null image while it is not viewable.
    QImage Pixels() const;

private:
    xcb_connection_t* c_;
    xcb_window_t id_ = 0;
    xcb_colormap_t colormap_ = 0;
};

// How many classes' Level 1 colour shows somewhere in `image`.
int Level1ColoursShown(const QImage& image);
// Pixels nobody has painted: the window's own black.
int BlackPixels(const QImage& image);
