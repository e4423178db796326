#include "font_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRectF>
#include <QStyle>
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

QFont FontToFitBox(const QFont& font, const QString& text, double width, double height, int flags) {
    const auto fits = [&](const QFont& candidate) {
        const QRectF needed =
            QFontMetricsF(candidate).boundingRect(QRectF(0.0, 0.0, width, 1e6), flags, text);
        return needed.width() <= width && needed.height() <= height;
    };
    QFont fitted = font;
    double points = QFontInfo(font).pointSizeF();
    while (!fits(fitted) && points > kSmallestPoints) {
        points = std::max(kSmallestPoints, points - kStep);
        fitted.setPointSizeF(points);
    }
    return fitted;
}

void FitButtonCaption(QPushButton& button, const QFont& base) {
    const int margin = 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    button.setFont(FontToFitBox(base, button.text(), button.width() - margin, button.height(),
                                Qt::TextShowMnemonic));
}

}  // namespace nebulor
