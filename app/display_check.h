// Whether the program can show a window at all, found out before Qt tries: Qt
// aborts when its platform plugin is unknown or its display cannot be reached, and
// its message sends users off to reinstall Qt.
#pragma once

#include <QString>

namespace nebulor {

struct DisplayVerdict {
    // The platform to ask Qt for ("xcb", "wayland", ...), when one can be used.
    QString platform;
    // Otherwise what stands in the way, in one line.
    QString fault;
};

// `platform` and `display` as named on the command line (empty when not); the rest
// comes from the environment: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// XDG_RUNTIME_DIR and where Qt keeps its platform plugins.
DisplayVerdict CheckDisplay(const QString& platform, const QString& display);

}  // namespace nebulor
