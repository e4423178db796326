// Where the scene lies on the screensaver's window. Stars keep their size in twips
// at the screen's logical DPI, so a large window shows more sky at the same scale;
// a window narrower than kNarrowestFramePixels (a preview in a settings dialog)
// shows a small copy of a frame that wide, of the same aspect, scaled down whole.
#pragma once

#include <QSize>

#include "twips.h"

namespace nebulor {

constexpr int kNarrowestFramePixels = 640;

struct SaverLayout {
    TwipsSize frame;     // the model's frame
    double scale = 1.0;  // window pixels per frame pixel
};

SaverLayout LayOutSaver(QSize window, double logicalDpi);

}  // namespace nebulor
