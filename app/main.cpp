#include <QApplication>

#include "app_icon.h"
#include "main_window/main_window.h"
#include "platform_choice.h"

int main(int argc, char* argv[]) {
    // Both windows go to exact places on the screen, which only X11 grants; under a
    // Wayland session that also offers XWayland, the program runs there.
    nebulor::RequestPlatform(argc, argv);

    QApplication app(argc, argv);
    // The window's class on X11, whatever name the program was started by; the
    // desktop entry's StartupWMClass names the same. No display name is set: Qt
    // would append it to every window's title.
    QCoreApplication::setApplicationName(QStringLiteral("nebulor"));
    // Lets Wayland compositors match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(nebulor::kDesktopId);
    QApplication::setWindowIcon(nebulor::AppIcon());

    nebulor::frmNebulor window;
    window.ShowOnDesktop();
    return QApplication::exec();
}
