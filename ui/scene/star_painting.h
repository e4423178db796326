// How the stars of a universe look on a surface, and how they are painted there.
// Both hosts paint the scene with these, so the screensaver shows exactly what the
// main window's frame shows: antialiased filled circles, Level 0 under Level 1.
//
// A look is worked out from the state alone; comparing the looks of two states
// gives the only pixels a change can have touched, so a host repaints those alone.
#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <array>

#include "twips.h"
#include "universe_state.h"

class QPainter;

namespace nebulor {

// A star as it is painted: where, in which colours, or not at all.
struct StarLook {
    bool drawn = false;
    QRectF ellipse;  // pixels, the star's bounding square
    Rgb fill{};
    Rgb border{};
    // Every pixel the antialiased ellipse can touch.
    QRect Bounds() const;
    bool operator==(const StarLook& other) const;
    bool operator!=(const StarLook& other) const { return !(*this == other); }
};

constexpr int kSceneStarCount = 2 * kClassCount * kStarsPerClass;
// Level 0 first and Level 1 after it, the order they are painted in.
using StarLooks = std::array<StarLook, kSceneStarCount>;

// Where the scene's twips land in pixels: at the logical DPI, then times `scale`
// (a host that paints a small copy of a larger frame).
struct StarSurface {
    TwipsSize frame;  // the model's frame; stars wholly outside it are not drawn
    double logicalDpi = 96.0;
    double scale = 1.0;
    Rgb background{};
};

// The sky both hosts paint: the application palette's window colour, which hidden
// Level 0 stars wear too.
QColor SceneBackground();

StarLooks LooksOf(const UniverseState& state, const StarSurface& surface);

// The pixels, within `frame`, that differ between two sets of looks, gathered on
// a grid of whole cells so the region stays a few dozen rectangles.
QRegion ChangedPixels(const StarLooks& before, const StarLooks& after, QSize frame);

// Paints every drawn star over what `region` already holds (the background), each
// clipped to the part of its bounds the region holds.
void PaintStars(QPainter& painter, const QRegion& region, const StarLooks& looks);

}  // namespace nebulor
