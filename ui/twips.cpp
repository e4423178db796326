/*
 * Converts between twips and pixels through the screen's logical DPI; at 96 DPI, 1440 twips is 96
 * pixels.
 */
#include "twips.h"

#include <QScreen>
#include <cmath>

namespace nebulor {

double TwipsToPixels(double twips, double logicalDpi) {
    return twips * logicalDpi / kTwipsPerInch;
}

double PixelsToTwips(double pixels, double logicalDpi) {
    return pixels * kTwipsPerInch / logicalDpi;
}

QRect TwipsToPixelRect(const TwipsRect& rect, double logicalDpi) {
    const auto edge = [logicalDpi](double twips) {
        return static_cast<int>(std::lround(TwipsToPixels(twips, logicalDpi)));
    };
    const int left = edge(rect.Left);
    const int top = edge(rect.Top);
    // Example at 96 DPI: Left 100 and Width 100 twips give edges 7 and 13, so width 6; a rectangle
    // starting at 200 twips also starts at pixel 13.
    return QRect(left, top, edge(rect.Left + rect.Width) - left,
                 edge(rect.Top + rect.Height) - top);
}

TwipsSize ScreenSizeTwips(const QScreen& screen) {
    const double dpi = screen.logicalDotsPerInch();
    const QSize pixels = screen.geometry().size();
    // Only the screen's size is converted; its position is left out.
    return {PixelsToTwips(pixels.width(), dpi), PixelsToTwips(pixels.height(), dpi)};
}

}  // namespace nebulor
