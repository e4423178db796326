// The two captions of the pause buttons. The main window's and the dialog's pause
// buttons mirror each other and both compare these exactly, so they live here once,
// where both windows reach them.
#pragma once

#include <QString>

namespace nebulor {

inline const QString kPauseCaption = QStringLiteral("&Pause");
inline const QString kProcessCaption = QStringLiteral("&Process");

}  // namespace nebulor
