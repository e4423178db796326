#include "screensaver/run_screensaver.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <csignal>
#include <cstdio>

#include "scene/star_painting.h"
#include "screensaver/screensaver_host.h"

namespace nebulor {
namespace {

// A screensaver is stopped by a signal the moment the screen unlocks; it has
// nothing to save, and the X server frees all it holds there.
extern "C" void ExitAtOnce(int) {
    _exit(0);
}

void Say(const QString& line) {
    std::fprintf(stderr, "nebulor: %s\n", line.toLocal8Bit().constData());
}

}  // namespace

// The window's pixels are the device's: where Qt scales the main window by a
// device pixel ratio, the same twips take that many more of them.
double SaverDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() * screen->devicePixelRatio() : 96.0;
}

void ExitAtOnceOnSignals() {
    struct sigaction action {};
    action.sa_handler = ExitAtOnce;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int RunScreensaver(const StartSettings& start, std::optional<std::uint32_t> window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        Say(QStringLiteral("drawing on another program's window needs an X11 display"));
        return 1;
    }
    QString fault;
    std::unique_ptr<X11TargetWindow> target =
        X11TargetWindow::Open(x11->connection(), window, &fault);
    if (!target) {
        Say(fault);
        return 2;
    }
    ScreensaverHost host(start, std::move(target), SceneBackground(), SaverDpi());
    QObject::connect(&host, &ScreensaverHost::windowGone, qApp, [] { QCoreApplication::exit(0); });
    return QGuiApplication::exec();
}

}  // namespace nebulor
