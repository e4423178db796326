// Where the settings dialog goes, in twips. Pure geometry, checked without a window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include "twips.h"

namespace nebulor {

// The dialog's client area as designed.
constexpr double kDialogWidth = 10080.0;
constexpr double kDialogHeight = 4125.0;

// Where the dialog loads: 200 twips in from the screen's right edge, its lower
// edge at the scene frame's height measured from the top of the screen.
TwipsRect DialogLoadRect(TwipsSize screen, double sceneFrameHeight, double dialogWidth,
                         double dialogHeight);

// The shrunk dialog: moved 8500 twips right and near the bottom of the screen,
// just big enough to show its top-left corner with the Min and Max button.
TwipsRect ShrunkDialogRect(TwipsSize screen, const TwipsRect& normal);

// The dialog's Left, Top, Width and Height are its outer edges, title bar and
// borders included; Qt places the client area inside them. `frame` is what the
// window manager adds around the client area (none without a manager), and
// `origin` the screen's top-left corner in pixels.
QRect DialogClientRect(const TwipsRect& outer, double logicalDpi, QPoint origin,
                       const QMargins& frame);
TwipsRect DialogOuterRect(const QRect& client, double logicalDpi, QPoint origin,
                          const QMargins& frame);

}  // namespace nebulor
