/*
 * Turns a window's pixel size into the model's frame in twips and a scale, enlarging any window
 * narrower than 640 pixels to that width.
 */
#include "screensaver/saver_layout.h"

#include <algorithm>

namespace nebulor {

SaverLayout LayOutSaver(QSize window, double logicalDpi) {
    // Clamped to 1, so a zero-sized window cannot give a zero scale below.
    const double width = std::max(1, window.width());
    const double height = std::max(1, window.height());
    if (width >= kNarrowestFramePixels) {
        return {{PixelsToTwips(width, logicalDpi), PixelsToTwips(height, logicalDpi)}, 1.0};
    }
    // A 320-pixel preview gives a scale of 0.5, so its frame is 640 pixels wide and twice the
    // window's height.
    const double scale = width / kNarrowestFramePixels;
    return {{PixelsToTwips(kNarrowestFramePixels, logicalDpi),
             PixelsToTwips(height / scale, logicalDpi)},
            scale};
}

}  // namespace nebulor
