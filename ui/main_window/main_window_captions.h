// The main window's captions. Several buttons keep their state in their caption
// and their handlers compare it exactly, so every caption lives here once.
#pragma once

#include <QFont>
#include <QString>
#include <Qt>

#include "pause_captions.h"

namespace nebulor {

inline const QString kMainWindowTitle = QStringLiteral("The Nebulor");
inline const QString kSceneCaption = QStringLiteral("The Universe");
// What the scene shows, for those who cannot see it.
inline const QString kSceneDescription = QStringLiteral(
    "A toy universe: stars of five classes. Heavy Level 1 stars drift towards the cloud of "
    "their class's flickering Level 0 stars and turn about a partner of the next class.");

inline const QString kFullScreenCaption = QStringLiteral("F&ull Screen");
inline const QString kCloseFullScreenCaption = QStringLiteral("Close F&ull Screen");
inline const QString kExitCaption = QStringLiteral("E&xit");
inline const QString kSetDataCaption = QStringLiteral("&Set Data");
inline const QString kRefreshDataCaption = QStringLiteral("&Refresh Data");

// While paused, this key advances the universe by one step. No access key of
// either window uses its letter.
constexpr int kStepKey = Qt::Key_N;
inline const QString kPauseToolTip = QStringLiteral(
    "Pauses the universe, or sets it going again. While it is paused, the N key advances it "
    "by one step: one base tick and one Level 1 step.");

inline const QString kBaseRateName = QStringLiteral("Base refresh rate");
inline const QString kLevel1RateName = QStringLiteral("Level 1 refresh rate");
inline const QString kLevel3RateName = QStringLiteral("Level 3 refresh rate");
inline const QString kLevel2RateName = QStringLiteral("Level 2 refresh rate");

// "<name>  =  <interval>  ms", the interval in plain decimal digits.
QString RateCaption(const QString& rateName, int intervalMs);

// The widest caption a rate label can show in `font`: as many digits as the
// longest interval has, each the font's widest.
QString WidestRateCaption(const QString& rateName, const QFont& font);

}  // namespace nebulor
