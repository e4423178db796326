// The program's main window on the real platform for a while, with counters on
// the outside: how often each timer fired, how often the scene was painted, the
// CPU time the process used and its peak memory. scripts/measure runs it under an
// X server of its own; nothing here is part of the shipped program.
//
//   nebulor_measure_driver SECONDS [INTERVAL_MS]   the window; both rates set to
//                                                   INTERVAL_MS as the dialog sets them
//   nebulor_measure_driver --saver SECONDS INTERVAL_MS WINDOW_ID   the screensaver on the
//                                                   window WINDOW_ID; INTERVAL_MS -1 keeps
//                                                   the start-up rates
//   nebulor_measure_driver --bare SECONDS INTERVAL_MS   one bare precise timer, no window
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "scene/scene_model.h"
#include "scene/star_painting.h"
#include "screensaver/run_screensaver.h"
#include "screensaver/screensaver_host.h"
#include "settings_dialog/settings_host.h"

namespace {

constexpr int kWarmUpMs = 2000;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct Window {
    long ticks0 = 0;
    long ticks1 = 0;
    PaintCounter painter;
    double cpuStart = 0.0;
    QElapsedTimer wall;

    void Start() {
        ticks0 = ticks1 = painter.paints = 0;
        cpuStart = ProcessCpuSeconds();
        wall.start();
        std::printf("measuring\n");
        std::fflush(stdout);
    }
    void Report(double refreshHz) const {
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        std::printf(
            "wall_s=%.3f cpu_s=%.3f ticks0=%ld ticks1=%ld paints=%ld peak_rss_kb=%ld "
            "refresh_hz=%.2f\n",
            seconds, ProcessCpuSeconds() - cpuStart, ticks0, ticks1, painter.paints, PeakRssKb(),
            refreshHz);
        std::fflush(stdout);
    }
};

int RunBare(int seconds, int intervalMs) {
    Window window;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&window] { ++window.ticks0; });
    timer.start();
    QTimer::singleShot(kWarmUpMs, [&window] { window.Start(); });
    QTimer::singleShot(kWarmUpMs + seconds * 1000, [&window] {
        window.Report(0.0);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

int RunProgram(int seconds, int intervalMs) {
    nebulor::frmNebulor main;
    Window window;
    QObject::connect(&main.tmr0(), &nebulor::ModelTimer::timeout, [&window] { ++window.ticks0; });
    QObject::connect(&main.tmr1(), &nebulor::ModelTimer::timeout, [&window] { ++window.ticks1; });
    main.fraNebulor()->installEventFilter(&window.painter);
    if (intervalMs >= 0) {
        // What Apply does with the two rate fields.
        nebulor::SettingsHost& host = main;
        host.tmr0().setInterval(intervalMs);
        host.CaptionBaseRateLabel();
        host.tmr1().setInterval(intervalMs);
        host.CaptionLevel1RateLabel();
        host.tmr0().setEnabled(true);
        host.tmr1().setEnabled(true);
    }
    main.show();
    QTimer::singleShot(kWarmUpMs, [&window] { window.Start(); });
    QTimer::singleShot(kWarmUpMs + seconds * 1000, [&window, &main] {
        window.Report(main.screen()->refreshRate());
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

// The scene as the screensaver shows it, on a window the caller made.
int RunSaver(int seconds, int intervalMs, std::uint32_t windowId) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QString fault;
    auto target = nebulor::X11TargetWindow::Open(x11->connection(), windowId, &fault);
    if (!target) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        return 2;
    }
    nebulor::StartSettings start;
    if (intervalMs >= 0) start.BaseInterval = start.Level1Interval = intervalMs;
    const QScreen* screen = QGuiApplication::primaryScreen();
    nebulor::ScreensaverHost host(start, std::move(target), nebulor::SceneBackground(),
                                  nebulor::SaverDpi());
    Window window;
    QObject::connect(&host.model().tmr0(), &nebulor::ModelTimer::timeout,
                     [&window] { ++window.ticks0; });
    QObject::connect(&host.model().tmr1(), &nebulor::ModelTimer::timeout,
                     [&window] { ++window.ticks1; });
    QObject::connect(&host, &nebulor::ScreensaverHost::painted,
                     [&window] { ++window.painter.paints; });
    QTimer::singleShot(kWarmUpMs, [&window] { window.Start(); });
    QTimer::singleShot(kWarmUpMs + seconds * 1000, [&window, screen] {
        window.Report(screen->refreshRate());
        QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--saver") {
        QGuiApplication app(argc, argv);
        return RunSaver(std::atoi(argv[2]), std::atoi(argv[3]),
                        static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 0)));
    }
    const bool bare = argc > 1 && std::string_view(argv[1]) == "--bare";
    const int first = bare ? 2 : 1;
    if (argc <= first || (bare && argc <= first + 1)) {
        std::fprintf(stderr,
                     "usage: %s SECONDS [INTERVAL_MS]\n       %s --saver SECONDS INTERVAL_MS "
                     "WINDOW_ID\n       %s --bare SECONDS INTERVAL_MS\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const int seconds = std::atoi(argv[first]);
    const int intervalMs = argc > first + 1 ? std::atoi(argv[first + 1]) : -1;
    if (bare) {
        QCoreApplication app(argc, argv);
        return RunBare(seconds, intervalMs);
    }
    QApplication app(argc, argv);
    return RunProgram(seconds, intervalMs);
}
