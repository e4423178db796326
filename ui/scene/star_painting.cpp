#include "scene/star_painting.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

#include "rgb_colour.h"
#include "scene/repaint_cells.h"

namespace nebulor {
namespace {

// QRectF's own comparison is fuzzy; a move of a hundredth of a pixel still changes
// the antialiased edge.
bool SameRect(const QRectF& a, const QRectF& b) {
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

StarLook LookOf(const Star& star, bool level0, const StarSurface& surface) {
    StarLook look;
    if (!star.Visible) return look;
    // A Level 0 star in the background colour would only erase what lies under it.
    if (level0 && star.FillColor == surface.background && star.BorderColor == surface.background) {
        return look;
    }
    const double left = star.Left;
    const double top = star.Top;
    // Anything wholly outside the frame goes before any conversion, so positions far
    // off the scene never reach the painter. Phrased so that NaN is skipped as well.
    if (!(left < surface.frame.Width && top < surface.frame.Height && left + star.Width > 0.0 &&
          top + star.Height > 0.0)) {
        return look;
    }
    const auto pixels = [&surface](double twips) {
        return TwipsToPixels(twips, surface.logicalDpi) * surface.scale;
    };
    look.drawn = true;
    look.ellipse = QRectF(pixels(left), pixels(top), pixels(star.Width), pixels(star.Height));
    look.fill = star.FillColor;
    look.border = star.BorderColor;
    return look;
}

void PaintStar(QPainter& painter, const StarLook& look) {
    painter.setPen(QPen(ToQColor(look.border), 1.0));
    painter.setBrush(ToQColor(look.fill));
    // Inset by half the pen so the outline stays inside the star's diameter.
    painter.drawEllipse(look.ellipse.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

QRect StarLook::Bounds() const {
    // The pixels the edge can reach, and one more on every side for the rasteriser's
    // antialiasing.
    const auto down = [](double v) { return static_cast<int>(std::floor(v)) - 1; };
    const auto up = [](double v) { return static_cast<int>(std::ceil(v)) + 1; };
    return QRect(QPoint(down(ellipse.left()), down(ellipse.top())),
                 QPoint(up(ellipse.right()), up(ellipse.bottom())));
}

bool StarLook::operator==(const StarLook& other) const {
    if (drawn != other.drawn) return false;
    return !drawn ||
           (SameRect(ellipse, other.ellipse) && fill == other.fill && border == other.border);
}

QColor SceneBackground() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
}

StarLooks LooksOf(const UniverseState& state, const StarSurface& surface) {
    StarLooks looks;
    auto next = looks.begin();
    for (const auto& classStars : state.shpStar0) {
        for (const Star& star : classStars) *next++ = LookOf(star, true, surface);
    }
    for (const auto& classStars : state.shpStar1) {
        for (const Star& star : classStars) *next++ = LookOf(star, false, surface);
    }
    return looks;
}

QRegion ChangedPixels(const StarLooks& before, const StarLooks& after, QSize frame) {
    RepaintCells cells(frame);
    for (int i = 0; i < kSceneStarCount; ++i) {
        const StarLook& was = before[i];
        const StarLook& is = after[i];
        if (was == is) continue;
        if (was.drawn) cells.Mark(was.Bounds());
        if (is.drawn) cells.Mark(is.Bounds());
    }
    return cells.Region();
}

// Each star under a clip of the part of its bounds that the region holds: usually
// the whole bounds, a single rectangle. Every pixel still gets the same paints in
// the same order as a full repaint gives it, as the bounds hold every pixel the
// star can touch. A clip of several rectangles would cost spans for every line of
// the frame; a star only partly repainted is painted once per rectangle instead.
void PaintStars(QPainter& painter, const QRegion& region, const StarLooks& looks) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const StarLook& look : looks) {
        if (!look.drawn) continue;
        for (const QRect& part : region.intersected(look.Bounds())) {
            painter.setClipRect(part);
            PaintStar(painter, look);
        }
    }
}

}  // namespace nebulor
