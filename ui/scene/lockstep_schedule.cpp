/*
 * Replays two timers' real firings on one model clock in a repeatable order. Restart zeroes both
 * clocks, and Fire runs every due firing through the callback.
 */
#include "scene/lockstep_schedule.h"

#include <algorithm>
#include <limits>

namespace nebulor {

std::int64_t LockstepSchedule::Clock::NextDue() const {
    if (interval <= 0) return std::numeric_limits<std::int64_t>::max();
    return (done + 1) * interval;
}

void LockstepSchedule::Restart(int baseIntervalMs, int level1IntervalMs) {
    base_ = Clock{baseIntervalMs, 0, 0};
    level1_ = Clock{level1IntervalMs, 0, 0};
    now_ = 0;
    ++restarts_;
}

void LockstepSchedule::Fire(Firing timer, const Run& run) {
    Clock& own = timer == Firing::BaseTick ? base_ : level1_;
    if (own.interval <= 0) return;
    ++own.fired;
    now_ = std::max(now_, own.fired * own.interval);
    const unsigned restarts = restarts_;
    while (restarts == restarts_) {
        const bool baseFirst = base_.NextDue() <= level1_.NextDue();
        Clock& next = baseFirst ? base_ : level1_;
        // Example: with intervals 10 and 15, the first Level 1 firing sets now to 15. The base
        // tick at 10 runs, then the step at 15, and the base tick at 20 waits.
        if (next.NextDue() > now_) break;
        ++next.done;
        run(baseFirst ? Firing::BaseTick : Firing::Level1Step);
    }
}

}  // namespace nebulor
