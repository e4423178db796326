#include "main_window/tick_rate_meter.h"

namespace nebulor {

void TickRateMeter::record(std::int64_t nowMs) {
    firings_.push_back(nowMs);
    Forget(nowMs);
}

void TickRateMeter::Forget(std::int64_t nowMs) {
    while (!firings_.empty() && firings_.front() < nowMs - kWindowMs) firings_.pop_front();
}

std::optional<double> TickRateMeter::ticksPerSecond(std::int64_t nowMs) const {
    std::size_t first = 0;
    while (first < firings_.size() && firings_[first] < nowMs - kWindowMs) ++first;
    const std::size_t count = firings_.size() - first;
    if (count < 2) return std::nullopt;
    const std::int64_t span = firings_.back() - firings_[first];
    if (span <= 0) return std::nullopt;
    return static_cast<double>(count - 1) * 1000.0 / static_cast<double>(span);
}

QString TickRateMeter::describe(std::int64_t nowMs) const {
    const std::optional<double> rate = ticksPerSecond(nowMs);
    const QString window = QString::number(kWindowMs / 1000);
    if (!rate) return QStringLiteral("Delivered: no firings in the last %1 s").arg(window);
    return QStringLiteral("Delivered: %1 per second over the last %2 s")
        .arg(QString::number(*rate, 'f', 1), window);
}

}  // namespace nebulor
