/*
 * Measures a timer's delivered rate from its firings in the last kWindowMs, kept as the oldest
 * time plus a deque of two-byte gaps. record appends and then trims through Forget. ticksPerSecond
 * repeats that trim for the asked time without changing anything.
 */
#include "main_window/tick_rate_meter.h"

#include <algorithm>

namespace nebulor {

void TickRateMeter::record(std::int64_t nowMs) {
    // A gap longer than the window leaves nothing before it in the window, so every
    // gap kept fits in two bytes.
    if (!any_ || nowMs - newestMs_ > kWindowMs) {
        gaps_.clear();
        oldestMs_ = nowMs;
    } else {
        // Clamped at 0, so an earlier time never wraps into a huge gap.
        gaps_.push_back(static_cast<std::uint16_t>(std::max<std::int64_t>(0, nowMs - newestMs_)));
    }
    newestMs_ = std::max(newestMs_, nowMs);
    any_ = true;
    Forget(nowMs);
}

void TickRateMeter::Forget(std::int64_t nowMs) {
    while (!gaps_.empty() && oldestMs_ < nowMs - kWindowMs) {
        oldestMs_ += gaps_.front();
        gaps_.pop_front();
    }
}

std::optional<double> TickRateMeter::ticksPerSecond(std::int64_t nowMs) const {
    if (!any_) return std::nullopt;
    std::int64_t first = oldestMs_;
    std::size_t skipped = 0;
    while (skipped < gaps_.size() && first < nowMs - kWindowMs) first += gaps_[skipped++];
    // Every gap was skipped and the walk is still outside the window, so even the newest firing is
    // too old.
    if (first < nowMs - kWindowMs) return std::nullopt;
    const std::size_t count = gaps_.size() - skipped + 1;
    if (count < 2) return std::nullopt;
    const std::int64_t span = newestMs_ - first;
    if (span <= 0) return std::nullopt;
    // The span runs from the first firing to the newest, not to nowMs: 11 firings over 1000 ms
    // give 10 * 1000 / 1000 = 10.0 per second.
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
