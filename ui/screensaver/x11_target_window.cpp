/*
 * Opens an existing X window, or the first screen's root, and checks that its visual matches
 * QImage's RGB32 layout. It then selects structure and exposure events on it and keeps a picture
 * at its size. setSize rebuilds that picture, preferring a SharedPicture and otherwise a plain
 * QImage. Put copies changed rectangles to the window, either as MIT-SHM put-image requests
 * against the segment or, through PutRequests, as core PutImage requests cut into bands below the
 * server's request limit. A GC made in the constructor serves every put and is freed in the
 * destructor.
 */
#include "screensaver/x11_target_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nebulor {
namespace {

// xcb allocates replies and errors with malloc, so this owner frees them with std::free.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// For example, 4194309 gives "0x400005".
QString Hex(std::uint32_t id) {
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// Searches every depth of every screen for the visual id; null when no screen lists it.
const xcb_visualtype_t* FindVisual(xcb_connection_t* c, xcb_visualid_t id) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem;
         xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id) return visual.data;
            }
        }
    }
    return nullptr;
}

// The bits per pixel the server uses for pixmaps of that depth; 0 when no format lists the depth,
// which then fails the 32-bit test.
std::uint8_t BitsPerPixel(xcb_connection_t* c, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) return format.data->bits_per_pixel;
    }
    return 0;
}

// QImage::Format_RGB32 is 0xffRRGGBB in the host's byte order: the window must
// take 32-bit pixels with 8-bit channels in those places, in the same byte order.
bool TakesRgb32(xcb_connection_t* c, const xcb_visualtype_t& visual, std::uint8_t depth) {
    const bool hostLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    const bool serverLittleEndian = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    return (depth == 24 || depth == 32) && visual._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual.red_mask == 0xff0000 && visual.green_mask == 0x00ff00 &&
           visual.blue_mask == 0x0000ff && BitsPerPixel(c, depth) == 32 &&
           hostLittleEndian == serverLittleEndian;
}

}  // namespace

std::unique_ptr<X11TargetWindow> X11TargetWindow::Open(xcb_connection_t* c,
                                                       std::optional<std::uint32_t> window,
                                                       QString* fault, Transfer transfer) {
    const xcb_window_t id =
        window ? *window : xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Both requests go out before either reply is awaited, so one round trip covers both.
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto attributes = Own(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    const auto geometry = Own(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    // A null reply means the server answered with an error, as it does for an id that names no
    // window.
    if (!attributes || !geometry) {
        *fault = QStringLiteral("no window %1 on the display").arg(Hex(id));
        return nullptr;
    }
    const xcb_visualtype_t* visual = FindVisual(c, attributes->visual);
    if (visual == nullptr || !TakesRgb32(c, *visual, geometry->depth)) {
        *fault = QStringLiteral(
                     "window %1 has a %2-bit visual that cannot be drawn on; only 24- and "
                     "32-bit TrueColor windows can")
                     .arg(Hex(id))
                     .arg(geometry->depth);
        return nullptr;
    }
    // Added to whatever this connection already hears of the window: Qt itself
    // listens on the root window.
    const std::uint32_t mask =
        attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    // A checked request, so an error such as the window having gone since the queries comes back
    // here instead of arriving later among the events.
    if (auto error = Own(xcb_request_check(
            c, xcb_change_window_attributes_checked(c, id, XCB_CW_EVENT_MASK, &mask)))) {
        *fault = QStringLiteral("no window %1 on the display").arg(Hex(id));
        return nullptr;
    }
    std::unique_ptr<X11TargetWindow> target(new X11TargetWindow(c, id, geometry->depth, transfer));
    // The picture starts at the window's current size, shared or plain as setSize decides.
    target->setSize(QSize(geometry->width, geometry->height));
    return target;
}

X11TargetWindow::X11TargetWindow(xcb_connection_t* connection, xcb_window_t window,
                                 std::uint8_t depth, Transfer transfer)
    : connection_(connection), window_(window), depth_(depth), transfer_(transfer) {
    // A GC made on the window with all default values, so it matches the window's depth and
    // screen.
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, window_, 0, nullptr);
    // In units of four bytes; with BIG-REQUESTS far above the core protocol's 256 kB.
    const std::uint64_t units = xcb_get_maximum_request_length(connection_);
    // A core-protocol limit of 65535 units gives 262140 bytes; with BIG-REQUESTS the result is
    // capped at 16 MiB.
    maxRequestBytes_ =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(units * 4, 16U * 1024 * 1024));
}

X11TargetWindow::~X11TargetWindow() {
    xcb_free_gc(connection_, gc_);
    xcb_flush(connection_);
}

void X11TargetWindow::setSize(QSize size) {
    size_ = size;
    // The old segment goes before a new one is made, so two are never held at once; picture_ is
    // emptied so only one of the two holds pixels.
    shared_.reset();
    picture_ = QImage();
    if (transfer_ == Transfer::SharedMemory) shared_ = SharedPicture::Create(connection_, size);
    // This is also the fallback when SharedMemory was asked for but Create returned nothing.
    if (!shared_) picture_ = QImage(size, QImage::Format_RGB32);
}

void X11TargetWindow::Put(const QRegion& region) const {
    const QImage& image = picture();
    // The region is clipped to the picture, so a rectangle reaching past it is cut to the part
    // inside.
    for (const QRect& rect : region& image.rect()) {
        if (!shared_) {
            PutRequests(rect);
            continue;
        }
        const auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
        // The server reads the rectangle out of the whole image in the segment, at offset 0, and
        // draws it at the same place; send_event 0 asks for no completion event.
        xcb_shm_put_image(connection_, window_, gc_, u16(image.width()), u16(image.height()),
                          u16(rect.left()), u16(rect.top()), u16(rect.width()), u16(rect.height()),
                          static_cast<std::int16_t>(rect.left()),
                          static_cast<std::int16_t>(rect.top()), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          0, shared_->segment(), 0);
    }
    // One flush after the loop sends the puts for every rectangle together.
    xcb_flush(connection_);
}

// In bands of whole rows that each fit one request; rows narrower than the image
// are copied out first, since a request's rows lie back to back.
void X11TargetWindow::PutRequests(const QRect& rect) const {
    // picture_ directly, since this path runs only without shared memory.
    const QImage& image = picture_;
    constexpr std::uint32_t kHeaderBytes = 32;
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(rect.width()) * 4;
    // A 1920-pixel row is 7680 bytes; with a 262140-byte limit, (262140-32)/7680 gives 34 rows a
    // band, and never fewer than one.
    const int bandRows = std::max<int>(1, (maxRequestBytes_ - kHeaderBytes) / rowBytes);
    std::vector<std::uint8_t> band;
    for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
        // The last band may be shorter: 100 rows in bands of 34 go as 34, 34 and 32.
        const int rows = std::min(bandRows, rect.bottom() + 1 - top);
        const std::uint8_t* data = image.constScanLine(top) + rect.left() * 4;
        // Only when the rectangle spans the whole width and the rows have no padding are the
        // image's rows already back to back and sent in place.
        if (rect.width() != image.width() || image.bytesPerLine() != int(rowBytes)) {
            band.resize(static_cast<std::size_t>(rows) * rowBytes);
            for (int row = 0; row < rows; ++row) {
                std::memcpy(band.data() + static_cast<std::size_t>(row) * rowBytes,
                            image.constScanLine(top + row) + rect.left() * 4, rowBytes);
            }
            data = band.data();
        }
        // Left pad 0; the data length is rows*rowBytes, the bytes just pointed to or copied.
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                      static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(rect.left()), static_cast<std::int16_t>(top), 0,
                      depth_, static_cast<std::uint32_t>(rows) * rowBytes, data);
    }
}

}  // namespace nebulor
