#include "model_timer.h"

#include <algorithm>

namespace nebulor {

ModelTimer::ModelTimer(QObject* parent) : QObject(parent) {
    // Short intervals such as 1 ms would be coarsened by a coarse timer.
    timer_.setTimerType(Qt::PreciseTimer);
    // Armed afresh for each firing, never before the schedule's next one is due.
    timer_.setSingleShot(true);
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
            dueNs_ = clock_.nsecsElapsed() + IntervalNs();
            timer_.start(interval_);
        }
    } else {
        timer_.stop();
    }
    emit scheduleChanged();
}

ModelTimer::Owed ModelTimer::FiringsOwed(std::int64_t dueNs, std::int64_t nowNs,
                                         std::int64_t intervalNs, int most) {
    // Woken before the schedule's next firing: nothing is owed yet.
    if (nowNs < dueNs) return {0, dueNs};
    const std::int64_t passed = (nowNs - dueNs) / intervalNs + 1;
    if (passed > most) return {most, nowNs + intervalNs};
    return {static_cast<int>(passed), dueNs + passed * intervalNs};
}

int ModelTimer::MostMadeUp(int intervalMs) {
    return std::max(1, kCatchUpMs / intervalMs);
}

void ModelTimer::Fire() {
    const Owed owed =
        FiringsOwed(dueNs_, clock_.nsecsElapsed(), IntervalNs(), MostMadeUp(interval_));
    dueNs_ = owed.nextDueNs;
    // Armed before the handlers run, so they see a running timer; rounded up, so the
    // platform timer never wakes before the next firing is due. One already due
    // fires on the event loop's next pass, after any paint waiting there.
    const std::int64_t waitNs = std::max<std::int64_t>(0, dueNs_ - clock_.nsecsElapsed());
    timer_.start(static_cast<int>((waitNs + 999999) / 1000000));
    const unsigned schedule = schedule_;
    for (int n = 0; n < owed.firings && schedule == schedule_; ++n) emit timeout();
}

}  // namespace nebulor
