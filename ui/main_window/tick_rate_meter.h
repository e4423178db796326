// How often a timer really fires: the firings of the last few seconds, so the
// rate labels can tell the delivered rate apart from the one asked for.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>

namespace nebulor {

class TickRateMeter {
public:
    static constexpr std::int64_t kWindowMs = 5000;

    // A firing at `nowMs` on a steady clock.
    void record(std::int64_t nowMs);

    // Firings per second over the window ending at `nowMs`; nothing when fewer
    // than two firings fall in it.
    std::optional<double> ticksPerSecond(std::int64_t nowMs) const;

    // "9.9 per second over the last 5 s" or "no firings in the last 5 s".
    QString describe(std::int64_t nowMs) const;

private:
    void Forget(std::int64_t nowMs);

    // The firings in the window as the time of the oldest and the gaps after it:
    // two bytes a firing, which at a 1 ms rate is 10 kB rather than 40.
    std::int64_t oldestMs_ = 0;
    std::int64_t newestMs_ = 0;
    bool any_ = false;
    std::deque<std::uint16_t> gaps_;
};

}  // namespace nebulor
