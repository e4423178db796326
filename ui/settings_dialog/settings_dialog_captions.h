// The settings dialog's captions and texts. The mode, pause and size buttons keep
// their state in their caption and their handlers compare it exactly, so each
// caption lives here once, spelled exactly as the dialog shows it, typos included.
#pragma once

#include <QString>

namespace nebulor {

inline const QString kDialogTitle = QStringLiteral("Set Data");

inline const QString kMinCaption = QStringLiteral("&Min");
inline const QString kMaxCaption = QStringLiteral("&Max");
inline const QString kApplyGlobalCaption = QStringLiteral("Apply Global &Update");
inline const QString kApplyInstantCaption = QStringLiteral("Apply Instant &Update");
inline const QString kUpdatingAtLoad = QStringLiteral("Now Updating lovally");
inline const QString kUpdatingLocally = QStringLiteral("Now Updateing Locally");
inline const QString kUpdatingGlobally = QStringLiteral("Now Updating Globally");

// The base refresh rate box: two lines parted by a carriage return.
inline const QString kBaseRatePrompt =
    QStringLiteral("Enter a number from 0 to 65535\rA '0' will set disable base refresh");

}  // namespace nebulor
