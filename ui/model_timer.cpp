#include "model_timer.h"

#include <algorithm>

namespace nebulor {

ModelTimer::ModelTimer(QObject* parent) : QObject(parent) {
    // Short intervals such as 1 ms would be coarsened by a coarse timer.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ModelTimer::timeout);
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
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive()) timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace nebulor
