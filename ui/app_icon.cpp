#include "app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <cstddef>
#include <iterator>

namespace nebulor {
namespace {

// The installed icon is drawn on a 128-unit square; these are its shapes.
constexpr double kDesign = 128.0;

struct Disc {
    double x, y, radius;
    QRgb colour;
};

constexpr Disc kFaintStars[] = {{30, 40, 4, 0xff0000ff},
                                {96, 30, 4, 0xffff0000},
                                {100, 92, 4, 0xffffff00},
                                {36, 98, 4, 0xffff8000},
                                {64, 18, 4, 0xffff00ff}};
constexpr Disc kBrightStars[] = {{50, 54, 10, 0xff3a6bff},
                                 {78, 50, 10, 0xffff0000},
                                 {84, 76, 10, 0xffffff00},
                                 {60, 84, 10, 0xffff8000},
                                 {42, 74, 10, 0xffff00ff}};

void PaintDiscs(QPainter& painter, const Disc* discs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        painter.setBrush(QColor::fromRgba(discs[i].colour));
        painter.drawEllipse(QPointF(discs[i].x, discs[i].y), discs[i].radius, discs[i].radius);
    }
}

// Paints the picture into `target`, scaled from its 128-unit design square.
void PaintAppIcon(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kDesign, target.height() / kDesign);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1b, 0x1f, 0x3a));
    painter.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
    painter.setOpacity(0.55);
    PaintDiscs(painter, kFaintStars, std::size(kFaintStars));
    painter.setOpacity(1.0);
    PaintDiscs(painter, kBrightStars, std::size(kBrightStars));
    painter.restore();
}

QPixmap PaintedPixmap(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintAppIcon(painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

// Paints the picture at whatever size is asked for, when it is asked for, and keeps
// no pixmaps: a set of them from 16 to 256 pixels would hold some 350 kB for the
// whole run.
class PaintedIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        PaintAppIcon(*painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return PaintedPixmap(size);
    }
    QIconEngine* clone() const override { return new PaintedIconEngine; }
};

}  // namespace

QPixmap BuiltInAppIconPixmap(int pixels) {
    return PaintedPixmap(QSize(pixels, pixels));
}

QIcon BuiltInAppIcon() {
    return QIcon(new PaintedIconEngine);
}

QIcon AppIcon() {
    // Asked before the fallback is made, which would otherwise be made for nothing.
    return QIcon::hasThemeIcon(kDesktopId) ? QIcon::fromTheme(kDesktopId) : BuiltInAppIcon();
}

}  // namespace nebulor
