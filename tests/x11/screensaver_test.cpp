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

#include "model_timer.h"
#include "scene/scene_model.h"
#include "scene/star_painting.h"
#include "screensaver/saver_layout.h"
#include "screensaver/screensaver_host.h"
#include "screensaver/x11_target_window.h"
#include "test_window.h"
#include "x11_server.h"

using nebulor::ScreensaverHost;
using nebulor::StartSettings;
using nebulor::X11TargetWindow;

namespace {

constexpr int kWaitMs = 10000;

QRgb Background() {
    return nebulor::SceneBackground().rgb();
}

// How many pixels show `colour`: stars may lie anywhere, a corner too, but they
// cover a small part of a preview and the sky the rest.
int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += (line[x] | 0xff000000) == colour ? 1 : 0;
    }
    return count;
}

double Dpi() {
    return QGuiApplication::primaryScreen()->logicalDotsPerInch();
}

using Transfer = X11TargetWindow::Transfer;

std::unique_ptr<ScreensaverHost> HostOn(xcb_window_t window, const StartSettings& start = {},
                                        Transfer transfer = Transfer::SharedMemory) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QString fault;
    auto target = X11TargetWindow::Open(x11->connection(), window, &fault, transfer);
    if (!target) qWarning("%s", qPrintable(fault));
    if (!target) return nullptr;
    return std::make_unique<ScreensaverHost>(start, std::move(target), QColor(Background()), Dpi());
}

}  // namespace

Q_DECLARE_METATYPE(Transfer)

class ScreensaverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(x_.connected()); }

    // Level 1 stars of every class are born within the first ticks, at start-up
    // settings; Level 0 stars are hidden in the background.
    // Through memory shared with the server, as a local server allows, and in
    // requests, as a remote one needs.
    void drawsTheSceneOnTheWindow_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<Transfer>("transfer");
        QTest::newRow("24-bit preview, shared memory") << 24 << Transfer::SharedMemory;
        QTest::newRow("32-bit preview, shared memory") << 32 << Transfer::SharedMemory;
        QTest::newRow("24-bit preview, requests") << 24 << Transfer::Requests;
        QTest::newRow("32-bit preview, requests") << 32 << Transfer::Requests;
    }
    void drawsTheSceneOnTheWindow() {
        QFETCH(int, depth);
        QFETCH(Transfer, transfer);
        TestWindow window(x_, QSize(200, 150), std::uint8_t(depth));
        QTRY_VERIFY_WITH_TIMEOUT(!window.Pixels().isNull(), kWaitMs);
        const auto host = HostOn(window.id(), {}, transfer);
        QVERIFY(host);
        QCOMPARE(host->window().sharesMemory(), transfer == Transfer::SharedMemory);
        QTRY_COMPARE_WITH_TIMEOUT(Level1ColoursShown(window.Pixels()), nebulor::kClassCount,
                                  kWaitMs);
        // Stopped, so the picture and the window can be compared at leisure.
        host->model().tmr0().setEnabled(false);
        host->model().tmr1().setEnabled(false);
        host->RepaintNow();
        QTRY_COMPARE_WITH_TIMEOUT(window.Pixels(), host->picture(), kWaitMs);
        const QImage shown = window.Pixels();
        QCOMPARE(BlackPixels(shown), 0);
        QVERIFY(PixelsOf(shown, Background()) > shown.width() * shown.height() / 2);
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
            // A round trip on the host's connection: its puts are on the window.
            xcb_connection_t* c =
                qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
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
