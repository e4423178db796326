// The program's icon and the name the desktop knows it by. The desktop entry, the
// AppStream metadata and the installed icons all carry kDesktopId, so a launcher,
// a task switcher and a Wayland compositor can tie the window to them.
#pragma once

#include <QIcon>
#include <QString>

namespace nebulor {

inline const QString kDesktopId = QStringLiteral("org.nebulor.Nebulor");

// The icon installed under kDesktopId in the icon theme, or the built-in one where
// it is not installed (a program run from its build folder).
QIcon AppIcon();

// The installed icon's picture, painted rather than loaded, so it needs no file and
// no image plugin: five Level 1 stars on a night-sky tile, at `pixels` square.
QPixmap BuiltInAppIconPixmap(int pixels);
QIcon BuiltInAppIcon();

}  // namespace nebulor
