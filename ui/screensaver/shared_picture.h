// A picture in memory the X server shares (MIT-SHM): the server reads the pixels
// from there, so a paint reaches the window without being copied into requests
// and through the socket.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QSize>
#include <memory>

namespace nebulor {

class SharedPicture {
public:
    // Nothing when the server cannot share memory with this process: no MIT-SHM,
    // or a server on another machine.
    static std::unique_ptr<SharedPicture> Create(xcb_connection_t* connection, QSize size);
    ~SharedPicture();
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    // QImage::Format_RGB32 over the shared memory.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    xcb_shm_seg_t segment() const { return segment_; }

private:
    SharedPicture(xcb_connection_t* connection, void* memory, xcb_shm_seg_t segment, QSize size);

    xcb_connection_t* connection_;
    void* memory_;
    xcb_shm_seg_t segment_;
    QImage image_;
};

}  // namespace nebulor
