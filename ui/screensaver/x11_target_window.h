// A window another program owns, drawn on over the X protocol: the screensaver
// paints into the picture this keeps at the window's size and puts the changed
// parts on the window, from memory it shares with the server where it can (a
// local server with MIT-SHM), else in PutImage requests. It hears of the window's
// size, exposure and end through the events it selects on it. Nothing is grabbed
// and no window of the program's own is made.
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "screensaver/shared_picture.h"

namespace nebulor {

class X11TargetWindow {
public:
    // Opens `window` on `connection`, or the first screen's root window when it is
    // absent. Fails, saying why in `fault`, when there is no such window or its
    // visual is not 24- or 32-bit TrueColor with 8 bits per channel.
    enum class Transfer { SharedMemory, Requests };
    // `transfer` SharedMemory falls back to Requests when the server cannot share.
    static std::unique_ptr<X11TargetWindow> Open(xcb_connection_t* connection,
                                                 std::optional<std::uint32_t> window,
                                                 QString* fault,
                                                 Transfer transfer = Transfer::SharedMemory);
    ~X11TargetWindow();
    X11TargetWindow(const X11TargetWindow&) = delete;
    X11TargetWindow& operator=(const X11TargetWindow&) = delete;

    xcb_window_t id() const { return window_; }
    QSize size() const { return size_; }
    // A new size: a new picture, its pixels not yet painted.
    void setSize(QSize size);
    bool sharesMemory() const { return shared_ != nullptr; }

    // The window's pixels as painted here, in QImage::Format_RGB32, which is the
    // window's own pixel layout.
    QImage& picture() { return shared_ ? shared_->image() : picture_; }
    const QImage& picture() const { return shared_ ? shared_->image() : picture_; }

    // Puts the parts of the picture that `region` holds at the same place on the
    // window. A paint that follows at once may reach the server's read of the
    // shared memory; each paint is put again after it, so only the frame between
    // can show it.
    void Put(const QRegion& region) const;

private:
    X11TargetWindow(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth,
                    Transfer transfer);
    void PutRequests(const QRect& rect) const;

    xcb_connection_t* connection_;
    xcb_window_t window_;
    QSize size_;
    std::uint8_t depth_;
    Transfer transfer_;
    std::unique_ptr<SharedPicture> shared_;
    QImage picture_;
    xcb_gcontext_t gc_ = 0;
    // The largest request the server takes, in bytes.
    std::uint32_t maxRequestBytes_ = 0;
};

}  // namespace nebulor
