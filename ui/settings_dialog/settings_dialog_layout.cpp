/*
 * Works out the settings dialog's rectangles in twips: where it loads, where it shrinks to, and
 * the conversion between its outer rectangle in twips and the pixel client rectangle Qt places,
 * where DialogOuterRect undoes DialogClientRect.
 */
#include "settings_dialog/settings_dialog_layout.h"

#include <cmath>

namespace nebulor {

TwipsRect DialogLoadRect(TwipsSize screen, double sceneFrameHeight, double dialogWidth,
                         double dialogHeight) {
    // Example: a 19200-twip-wide screen and a 10080-twip dialog give Left 19200 - 10080 - 200 =
    // 8920.
    return {screen.Width - dialogWidth - 200.0, sceneFrameHeight - dialogHeight, dialogWidth,
            dialogHeight};
}

TwipsRect ShrunkDialogRect(TwipsSize screen, const TwipsRect& normal) {
    // Only normal.Left carries over, and the shrunk size is the same whatever the normal size.
    return {normal.Left + 8500.0, screen.Height - 2000.0, 1980.0, 1230.0};
}

QRect DialogClientRect(const TwipsRect& outer, double logicalDpi, QPoint origin,
                       const QMargins& frame) {
    const auto px = [logicalDpi](double twips) {
        // Each value is rounded on its own, size included, unlike TwipsToPixelRect.
        return static_cast<int>(std::lround(TwipsToPixels(twips, logicalDpi)));
    };
    const QRect frameRect(origin + QPoint(px(outer.Left), px(outer.Top)),
                          QSize(px(outer.Width), px(outer.Height)));
    return frameRect.marginsRemoved(frame);
}

TwipsRect DialogOuterRect(const QRect& client, double logicalDpi, QPoint origin,
                          const QMargins& frame) {
    // The frame is added before the origin is taken off, the reverse of DialogClientRect's order.
    const QRect frameRect = client.marginsAdded(frame).translated(-origin);
    const auto twips = [logicalDpi](int pixels) { return PixelsToTwips(pixels, logicalDpi); };
    return {twips(frameRect.x()), twips(frameRect.y()), twips(frameRect.width()),
            twips(frameRect.height())};
}

}  // namespace nebulor
