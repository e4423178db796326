#include "main_window/main_window_captions.h"

namespace nebulor {

QString RateCaption(const QString& rateName, int intervalMs) {
    return rateName + QStringLiteral("  =  ") + QString::number(intervalMs) +
           QStringLiteral("  ms");
}

}  // namespace nebulor
