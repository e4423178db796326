// A window another program owns, drawn on over the X protocol: the screensaver
// puts its picture there with PutImage and hears of the window's size, exposure
// and end through the events it selects on it. Nothing is grabbed and no window
// of the program's own is made.
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace nebulor {

class X11TargetWindow {
public:
    // Opens `window` on `connection`, or the first screen's root window when it is
    // absent. Fails, saying why in `fault`, when there is no such window or its
    // visual is not 24- or 32-bit TrueColor with 8 bits per channel.
    static std::unique_ptr<X11TargetWindow> Open(xcb_connection_t* connection,
                                                 std::optional<std::uint32_t> window,
                                                 QString* fault);
    ~X11TargetWindow();
    X11TargetWindow(const X11TargetWindow&) = delete;
    X11TargetWindow& operator=(const X11TargetWindow&) = delete;

    xcb_window_t id() const { return window_; }
    QSize size() const { return size_; }
    void setSize(QSize size) { size_ = size; }

    // Puts the parts of `image` that `region` holds at the same place on the window.
    // `image` is in QImage::Format_RGB32, which is the window's pixel layout.
    void Put(const QImage& image, const QRegion& region) const;

private:
    X11TargetWindow(xcb_connection_t* connection, xcb_window_t window, QSize size,
                    std::uint8_t depth);
    void PutRect(const QImage& image, const QRect& rect) const;

    xcb_connection_t* connection_;
    xcb_window_t window_;
    QSize size_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_ = 0;
    // The largest request the server takes, in bytes.
    std::uint32_t maxRequestBytes_ = 0;
};

}  // namespace nebulor
