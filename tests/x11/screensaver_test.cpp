// The scene drawn alone on a window another client owns: windows this test makes
// on a connection of its own, read back from the X server, so what is checked is
// what the window really shows.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "scene/scene_model.h"
#include "screensaver/saver_layout.h"
#include "screensaver/screensaver_host.h"
#include "screensaver/x11_target_window.h"
#include "x11_server.h"

using nebulor::ScreensaverHost;
using nebulor::StartSettings;
using nebulor::X11TargetWindow;

namespace {

constexpr int kWaitMs = 10000;

QRgb Background() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Window).rgb();
}

double Dpi() {
    return QGuiApplication::primaryScreen()->logicalDotsPerInch();
}

// A mapped top-level window of the given depth, black until someone draws on it.
class TestWindow {
public:
    TestWindow(const X11Server& x, QSize size, std::uint8_t depth = 24) : c_(x.connection()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        id_ = xcb_generate_id(c_);
        xcb_visualid_t visual = screen->root_visual;
        std::uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL;
        std::vector<std::uint32_t> values = {0, 0};
        if (depth != screen->root_depth) {
            visual = VisualOfDepth(screen, depth);
            colormap_ = xcb_generate_id(c_);
            xcb_create_colormap(c_, XCB_COLORMAP_ALLOC_NONE, colormap_, screen->root, visual);
            mask |= XCB_CW_COLORMAP;
            values.push_back(colormap_);
        }
        xcb_create_window(c_, depth, id_, screen->root, 0, 0, size.width(), size.height(), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, mask, values.data());
        xcb_map_window(c_, id_);
        // A round trip: the window exists for every other client once this returns.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~TestWindow() {
        if (id_ != 0) xcb_destroy_window(c_, id_);
        if (colormap_ != 0) xcb_free_colormap(c_, colormap_);
        xcb_flush(c_);
    }
    xcb_window_t id() const { return id_; }

    void Resize(QSize size) const {
        const std::uint32_t values[] = {std::uint32_t(size.width()), std::uint32_t(size.height())};
        xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(c_);
    }
    void Destroy() {
        xcb_destroy_window(c_, id_);
        xcb_flush(c_);
        id_ = 0;
    }
    // What the server shows in the window now; a null image while it is not viewable.
    QImage Pixels() const {
        const auto geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, id_), nullptr);
        if (geometry == nullptr) return {};
        const int w = geometry->width;
        const int h = geometry->height;
        std::free(geometry);
        auto* reply = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, 0, 0, w, h, ~0U), nullptr);
        if (reply == nullptr) return {};
        QImage image(xcb_get_image_data(reply), w, h, w * 4, QImage::Format_RGB32);
        image = image.copy();
        std::free(reply);
        return image;
    }

private:
    static xcb_visualid_t VisualOfDepth(const xcb_screen_t* screen, std::uint8_t depth) {
        for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
            if (d.data->depth != depth) continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return v.data->visual_id;
            }
        }
        return 0;
    }

    xcb_connection_t* c_;
    xcb_window_t id_ = 0;
    xcb_colormap_t colormap_ = 0;
};

// Each class's Level 1 colour that shows somewhere in `image`, as a count.
int Level1ColoursShown(const QImage& image) {
    int shown = 0;
    for (int c = 0; c < nebulor::kClassCount; ++c) {
        const nebulor::Rgb rgb = nebulor::ClassColour(c);
        const QRgb wanted = qRgb(rgb.Red, rgb.Green, rgb.Blue);
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && !found; ++x)
                found = (line[x] | 0xff000000) == wanted;
        }
        shown += found ? 1 : 0;
    }
    return shown;
}

// Pixels the saver has not painted: the window's own black.
int BlackPixels(const QImage& image) {
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) black += (line[x] & 0xffffff) == 0 ? 1 : 0;
    }
    return black;
}

std::unique_ptr<ScreensaverHost> HostOn(xcb_window_t window, const StartSettings& start = {}) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QString fault;
    auto target = X11TargetWindow::Open(x11->connection(), window, &fault);
    if (!target) qWarning("%s", qPrintable(fault));
    if (!target) return nullptr;
    return std::make_unique<ScreensaverHost>(start, std::move(target), QColor(Background()), Dpi());
}

}  // namespace

class ScreensaverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(x_.connected()); }

    // Level 1 stars of every class are born within the first ticks, at start-up
    // settings; Level 0 stars are hidden in the background.
    void drawsTheSceneOnTheWindow_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("24-bit preview") << 24;
        QTest::newRow("32-bit preview") << 32;
    }
    void drawsTheSceneOnTheWindow() {
        QFETCH(int, depth);
        TestWindow window(x_, QSize(200, 150), std::uint8_t(depth));
        QTRY_VERIFY_WITH_TIMEOUT(!window.Pixels().isNull(), kWaitMs);
        const auto host = HostOn(window.id());
        QVERIFY(host);
        QTRY_COMPARE_WITH_TIMEOUT(Level1ColoursShown(window.Pixels()), nebulor::kClassCount,
                                  kWaitMs);
        const QImage shown = window.Pixels();
        QCOMPARE(BlackPixels(shown), 0);
        QCOMPARE(shown.pixel(0, 0) | 0xff000000, Background());
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 host->picture().convertToFormat(QImage::Format_RGB32));
    }

    // Painted whole at the new size, and laid out for it: a preview scaled down
    // from the narrowest frame, a large window at the stars' own size.
    void followsTheWindowsSize() {
        TestWindow window(x_, QSize(200, 150));
        QTRY_VERIFY_WITH_TIMEOUT(!window.Pixels().isNull(), kWaitMs);
        const auto host = HostOn(window.id());
        QVERIFY(host);
        for (const QSize size : {QSize(900, 500), QSize(320, 240)}) {
            window.Resize(size);
            const nebulor::SaverLayout expected = nebulor::LayOutSaver(size, Dpi());
            QTRY_COMPARE_WITH_TIMEOUT(host->layout().frame.Width, expected.frame.Width, kWaitMs);
            QCOMPARE(host->layout().frame.Height, expected.frame.Height);
            QCOMPARE(host->layout().scale, expected.scale);
            QTRY_COMPARE_WITH_TIMEOUT(window.Pixels().size(), size, kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(BlackPixels(window.Pixels()), 0, kWaitMs);
        }
    }

    void saysWhenTheWindowGoes() {
        TestWindow window(x_, QSize(200, 150));
        const auto host = HostOn(window.id());
        QVERIFY(host);
        QSignalSpy gone(host.get(), &ScreensaverHost::windowGone);
        window.Destroy();
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 1000);
    }

    // Two runs from one seed, each stepped the same number of times on its own
    // window of one size, show the very same pixels; another seed does not.
    void sameSeedSamePixels() {
        const auto picture = [this](std::uint64_t seed) {
            StartSettings start;
            start.Seed = seed;
            // Stopped timers: the steps below are the only ones.
            start.BaseInterval = 0;
            start.Level1Interval = 0;
            TestWindow window(x_, QSize(320, 240));
            if (!QTest::qWaitFor([&] { return !window.Pixels().isNull(); }, kWaitMs))
                return QImage();
            const auto host = HostOn(window.id(), start);
            if (!host) return QImage();
            for (int step = 0; step < 40; ++step) host->model().Step();
            host->RepaintNow();
            return window.Pixels();
        };
        const QImage first = picture(7);
        QVERIFY(!first.isNull());
        QVERIFY(Level1ColoursShown(first) > 0);
        QCOMPARE(picture(7), first);
        QVERIFY(picture(8) != first);
    }

private:
    X11Server x_;
};

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ScreensaverTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screensaver_test.moc"
