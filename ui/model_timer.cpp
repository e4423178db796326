#include "model_timer.h"

#include <algorithm>

namespace nebulor {

ModelTimer::ModelTimer(QObject* parent) : QObject(parent) {
    // Short intervals such as 1 ms would be coarsened by a coarse timer.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ModelTimer::Fire);
    clock_.start();
}

void ModelTimer::setInterval(int milliseconds) {
    interval_ = std::clamp(milliseconds, 0, kMaxInterval);
    if (timer_.isActive()) timer_.stop();
    Apply();
}

void ModelTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

void ModelTimer::Apply() {
    ++schedule_;
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive()) {
            timer_.start(interval_);
            dueNs_ = clock_.nsecsElapsed() + IntervalNs();
        }
    } else {
        timer_.stop();
    }
}

ModelTimer::Owed ModelTimer::FiringsOwed(std::int64_t dueNs, std::int64_t nowNs,
                                         std::int64_t intervalNs, int most) {
    // The platform's clock may run a hair ahead of ours: its firing is this one.
    if (nowNs < dueNs) return {1, dueNs + intervalNs, false};
    const std::int64_t passed = (nowNs - dueNs) / intervalNs + 1;
    if (passed > most) return {most, nowNs + intervalNs, true};
    return {static_cast<int>(passed), dueNs + passed * intervalNs, false};
}

void ModelTimer::Fire() {
    const int most = std::max(1, kCatchUpMs / interval_);
    const Owed owed = FiringsOwed(dueNs_, clock_.nsecsElapsed(), IntervalNs(), most);
    dueNs_ = owed.nextDueNs;
    // The platform timer follows the fresh schedule too, or it would fire early on it.
    if (owed.restarted) timer_.start(interval_);
    const unsigned schedule = schedule_;
    for (int n = 0; n < owed.firings && schedule == schedule_; ++n) emit timeout();
}

}  // namespace nebulor
