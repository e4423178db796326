/*
 * Builds the rate labels' captions: the one for a given interval, and the widest any interval can
 * give, which caption fitting measures so the shared font leaves room for every rate.
 */
#include "main_window/main_window_captions.h"

#include <QFontMetricsF>

#include "model_timer.h"

namespace nebulor {
namespace {

QString RateCaptionOfDigits(const QString& rateName, const QString& digits) {
    return rateName + QStringLiteral("  =  ") + digits + QStringLiteral("  ms");
}

}  // namespace

QString RateCaption(const QString& rateName, int intervalMs) {
    return RateCaptionOfDigits(rateName, QString::number(intervalMs));
}

QString WidestRateCaption(const QString& rateName, const QFont& font) {
    const QFontMetricsF metrics(font);
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    // A four-digit longest interval gives four copies of the widest digit found above, so no real
    // interval's caption is wider.
    const auto digits = QString::number(ModelTimer::kMaxInterval).size();
    return RateCaptionOfDigits(rateName, QString(digits, widest));
}

}  // namespace nebulor
