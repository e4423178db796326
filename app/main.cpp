#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "after_first_frame.h"
#include "app_icon.h"
#include "command_line.h"
#include "display_check.h"
#include "main_window/main_window.h"
#include "platform_choice.h"
#include "screensaver/run_screensaver.h"
#include "screensaver/window_id_text.h"

namespace {

QStringList Arguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Usage, version and faults of the command line are answered before any display
// is needed; a display that cannot be used is said in one line, never by an abort.
int AnswerWithoutWindow(const nebulor::CommandLine& line) {
    using Action = nebulor::CommandLine::Action;
    switch (line.action) {
        case Action::ShowHelp:
            std::fputs(line.text.toLocal8Bit().constData(), stdout);
            return EXIT_SUCCESS;
        case Action::ShowVersion:
            std::printf("nebulor %s\n", NEBULOR_VERSION);
            return EXIT_SUCCESS;
        case Action::Refuse:
            std::fprintf(stderr, "nebulor: %s\n", line.text.toLocal8Bit().constData());
            if (line.pointToHelp) std::fputs("Try 'nebulor --help'.\n", stderr);
            return 2;
        case Action::Run:
            break;
    }
    return -1;
}

// Only the scene, on a window another program gives: X11 alone lets a program draw
// on another's window, and no window of the program's own is made, so no widgets.
int RunOnGivenWindow(int argc, char* argv[], const nebulor::CommandLine& line) {
    nebulor::ExitAtOnceOnSignals();
    std::optional<std::uint32_t> window = line.windowId;
    if (line.target == nebulor::CommandLine::Target::Root) {
        const nebulor::RootTarget root =
            nebulor::ReadRootTarget(std::getenv("XSCREENSAVER_WINDOW"));
        if (!root.fault.isEmpty()) {
            std::fprintf(stderr, "nebulor: %s\n", root.fault.toLocal8Bit().constData());
            return 2;
        }
        window = root.window;
    }
    if (line.platform.isEmpty()) setenv("QT_QPA_PLATFORM", "xcb", 1);
    const nebulor::DisplayVerdict verdict = nebulor::CheckDisplay(line.platform, line.display);
    if (verdict.platform.isEmpty()) {
        std::fprintf(stderr, "nebulor: %s\n", verdict.fault.toLocal8Bit().constData());
        return EXIT_FAILURE;
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nebulor"));
    return nebulor::RunScreensaver(line.settings, window);
}

}  // namespace

int main(int argc, char* argv[]) {
    const nebulor::CommandLine line = nebulor::ReadCommandLine(Arguments(argc, argv));
    if (const int status = AnswerWithoutWindow(line); status >= 0) return status;
    if (line.target != nebulor::CommandLine::Target::OwnWindow) {
        return RunOnGivenWindow(argc, argv, line);
    }

    // Both windows go to exact places on the screen, which only X11 grants; under a
    // Wayland session that also offers XWayland, the program runs there.
    nebulor::RequestPlatform(argc, argv);
    const nebulor::DisplayVerdict verdict = nebulor::CheckDisplay(line.platform, line.display);
    if (verdict.platform.isEmpty()) {
        std::fprintf(stderr, "nebulor: %s\n", verdict.fault.toLocal8Bit().constData());
        return EXIT_FAILURE;
    }
    // The platform found to work, so Qt does not try one that cannot.
    if (line.platform.isEmpty()) setenv("QT_QPA_PLATFORM", verdict.platform.toLocal8Bit(), 1);

    // Reading the font configuration (fontconfig's files and caches) takes a good
    // part of the time to the first frame and needs no display: a thread of its own
    // reads it while Qt connects to the display, and Qt, asking for it later, finds
    // it loaded. Not before the display check, which it slows down more than it
    // gains there.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    // The window's class on X11, whatever name the program was started by; the
    // desktop entry's StartupWMClass names the same. No display name is set: Qt
    // would append it to every window's title.
    QCoreApplication::setApplicationName(QStringLiteral("nebulor"));
    // Lets Wayland compositors match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(nebulor::kDesktopId);

    fontConfiguration.join();  // long done by now: the window's text needs it
    nebulor::frmNebulor window(line.settings);
    window.ShowOnDesktop();
    // Looking the icon up in the icon theme costs the start milliseconds of file
    // searches, and no frame shows it: the window manager takes it when it comes.
    nebulor::RunAfterFirstFrame(window, [] { QApplication::setWindowIcon(nebulor::AppIcon()); });
    return QApplication::exec();
}
