// The order in which a repeatable run takes the two timers' firings. Each timer
// keeps its own real schedule, and a busy thread or a loaded machine shifts one
// against the other, so the real order of their firings differs from run to run.
// Here every firing has a time on one model clock instead, n x its interval from
// the moment the timers were last started together, and firings run in the order
// of those times, a base tick before a Level 1 step due at the same time. A real
// firing of either timer moves the model clock on to its own time and runs every
// firing due by then; one the other timer has already run is not run again. So
// the same intervals give the same sequence of ticks and steps, however the real
// timers fall.
#pragma once

#include <cstdint>
#include <functional>

namespace nebulor {

class LockstepSchedule {
public:
    enum class Firing { BaseTick, Level1Step };
    using Run = std::function<void(Firing)>;

    // Both schedules start afresh at model time 0. An interval of 0 never fires.
    void Restart(int baseIntervalMs, int level1IntervalMs);

    // A real firing of `timer`'s own timer: runs, through `run`, every firing due
    // up to its model time, in order.
    void Fire(Firing timer, const Run& run);

private:
    struct Clock {
        std::int64_t interval = 0;  // ms; 0: never
        std::int64_t fired = 0;     // real firings since the restart
        std::int64_t done = 0;      // firings run since the restart
        // Model time of the next firing to run; "never" past any time.
        std::int64_t NextDue() const;
    };

    Clock base_;
    Clock level1_;
    std::int64_t now_ = 0;
    // Bumped by every restart, so a run that restarts stops the firings owed before.
    unsigned restarts_ = 0;
};

}  // namespace nebulor
