#include "app_icon.h"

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

}  // namespace

QPixmap BuiltInAppIconPixmap(int pixels) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kDesign, pixels / kDesign);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1b, 0x1f, 0x3a));
    painter.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
    painter.setOpacity(0.55);
    PaintDiscs(painter, kFaintStars, std::size(kFaintStars));
    painter.setOpacity(1.0);
    PaintDiscs(painter, kBrightStars, std::size(kBrightStars));
    return pixmap;
}

QIcon BuiltInAppIcon() {
    QIcon icon;
    for (int pixels : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(BuiltInAppIconPixmap(pixels));
    return icon;
}

QIcon AppIcon() {
    return QIcon::fromTheme(kDesktopId, BuiltInAppIcon());
}

}  // namespace nebulor
