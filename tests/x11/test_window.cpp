/*
 * Creates, resizes, destroys and reads back top-level windows over a test's own X connection, and
 * counts colours in the images read back. A TestWindow creates and maps its window in the
 * constructor. It uses the root visual for 24-bit TrueColor and otherwise a matching visual with a
 * colormap of its own. Pixels reads the window's current contents with GetImage into a QImage,
 * which Level1ColoursShown and BlackPixels then scan.
 */
#include "test_window.h"

#include <cstdlib>
#include <vector>

#include "universe_state.h"

namespace {

// Returns the first visual of the screen with the given depth and class, or 0 when the screen has
// none.
xcb_visualid_t VisualOf(const xcb_screen_t* screen, std::uint8_t depth, std::uint8_t visualClass) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != depth) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->_class == visualClass) return v.data->visual_id;
        }
    }
    return 0;
}

}  // namespace

TestWindow::TestWindow(const X11Server& x, QSize size, std::uint8_t depth, std::uint8_t visualClass)
    : c_(x.connection()) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    id_ = xcb_generate_id(c_);
    xcb_visualid_t visual = screen->root_visual;
    // The border pixel is given because a window whose depth differs from its parent's cannot take
    // the parent's border.
    std::uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL;
    // Black background and border. X takes the values in the order of their mask bits, so the
    // colormap, the highest bit here, goes last.
    std::vector<std::uint32_t> values = {0, 0};
    if (depth != screen->root_depth || visualClass != XCB_VISUAL_CLASS_TRUE_COLOR) {
        // Another visual than the root's needs a colour map of its own.
        visual = VisualOf(screen, depth, visualClass);
        colormap_ = xcb_generate_id(c_);
        xcb_create_colormap(c_, XCB_COLORMAP_ALLOC_NONE, colormap_, screen->root, visual);
        mask |= XCB_CW_COLORMAP;
        values.push_back(colormap_);
    }
    xcb_create_window(c_, depth, id_, screen->root, 0, 0, size.width(), size.height(), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, mask, values.data());
    xcb_map_window(c_, id_);
    // A reply comes only after the server has handled every earlier request, so the window exists
    // and is mapped for other clients by the time this returns.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

TestWindow::~TestWindow() {
    // id_ is 0 after Destroy, so the window is not destroyed twice.
    if (id_ != 0) xcb_destroy_window(c_, id_);
    if (colormap_ != 0) xcb_free_colormap(c_, colormap_);
    xcb_flush(c_);
}

void TestWindow::Resize(QSize size) const {
    const std::uint32_t values[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
    xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c_);
}

void TestWindow::Destroy() {
    xcb_destroy_window(c_, id_);
    xcb_flush(c_);
    id_ = 0;
}

QImage TestWindow::Pixels() const {
    auto* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, id_), nullptr);
    // A window that is gone gives no geometry, and so a null image.
    if (geometry == nullptr) return {};
    const int w = geometry->width;
    const int h = geometry->height;
    std::free(geometry);
    auto* reply = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, 0, 0, w, h, ~0U), nullptr);
    // GetImage fails on a window that is not viewable, which gives a null image.
    if (reply == nullptr) return {};
    // Rows are read at 4 bytes per pixel, and copy() gives the image its own buffer before the
    // reply is freed.
    const QImage image =
        QImage(xcb_get_image_data(reply), w, h, w * 4, QImage::Format_RGB32).copy();
    std::free(reply);
    return image;
}

int Level1ColoursShown(const QImage& image) {
    int shown = 0;
    for (int c = 0; c < nebulor::kClassCount; ++c) {
        const nebulor::Rgb rgb = nebulor::ClassColour(c);
        const QRgb wanted = qRgb(rgb.Red, rgb.Green, rgb.Blue);
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && !found; ++x) {
                // The top byte of a server pixel carries no colour, so it is forced to the opaque
                // value qRgb produces before the comparison.
                found = (line[x] | 0xff000000) == wanted;
            }
        }
        shown += found ? 1 : 0;
    }
    return shown;
}

int BlackPixels(const QImage& image) {
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Only the low 24 colour bits count, so a pixel of 0xff000000 is black.
        for (int x = 0; x < image.width(); ++x) black += (line[x] & 0xffffff) == 0 ? 1 : 0;
    }
    return black;
}
