#include "main_window/font_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

namespace nebulor {
namespace {

constexpr double kSmallestPoints = 5.0;
constexpr double kStep = 0.5;

}  // namespace

QFont FontToFit(const QFont& font, const QString& text, double width) {
    QFont fitted = font;
    // A font given in pixels has no point size; QFontInfo knows the one it resolved to.
    double points = QFontInfo(font).pointSizeF();
    while (QFontMetricsF(fitted).horizontalAdvance(text) > width && points > kSmallestPoints) {
        points = std::max(kSmallestPoints, points - kStep);
        fitted.setPointSizeF(points);
    }
    return fitted;
}

}  // namespace nebulor
