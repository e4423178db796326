#include <QApplication>

#include "main_window/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets Wayland compositors match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nebulor.Nebulor"));

    nebulor::frmNebulor window;
    window.show();
    return QApplication::exec();
}
