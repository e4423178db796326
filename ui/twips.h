// The model measures the scene in twips, 1/1440 inch; Qt places widgets and paints
// in device-independent pixels. The logical DPI of the screen links the two.
#pragma once

#include <QRect>

class QScreen;

namespace nebulor {

constexpr double kTwipsPerInch = 1440.0;

double TwipsToPixels(double twips, double logicalDpi);
double PixelsToTwips(double pixels, double logicalDpi);

struct TwipsSize {
    double Width = 0.0;
    double Height = 0.0;
};

// A rectangle in twips: top-left corner and size.
struct TwipsRect {
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    friend bool operator==(const TwipsRect& a, const TwipsRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
    }
};

// Whole pixels for a widget's geometry. The edges are rounded, not the size, so
// rectangles that touch in twips also touch in pixels.
QRect TwipsToPixelRect(const TwipsRect& rect, double logicalDpi);

// The screen's width and height in twips.
TwipsSize ScreenSizeTwips(const QScreen& screen);

}  // namespace nebulor
