#include "scene/repaint_pacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nebulor {
namespace {

constexpr std::int64_t kMinIntervalUs = 1000;
// A paint asked for and never delivered (the window hidden, say) must not stop
// repaints for good: after this many frames the pacer asks again.
constexpr std::int64_t kLostPaintFrames = 4;

}  // namespace

RepaintPacer::RepaintPacer(std::function<bool()> repaint, QObject* parent)
    : QObject(parent), repaint_(std::move(repaint)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepaintPacer::Repaint);
}

void RepaintPacer::setFrameInterval(std::int64_t microseconds) {
    frameIntervalUs_ = std::max(kMinIntervalUs, microseconds);
}

std::int64_t RepaintPacer::FrameIntervalForRefreshRate(double hertz) {
    if (!(hertz >= 1.0 && hertz <= 1000.0)) hertz = 60.0;
    return std::max(kMinIntervalUs, static_cast<std::int64_t>(std::llround(1.0e6 / hertz)));
}

void RepaintPacer::request() {
    if (timer_.isActive()) return;
    // The paint asked for will show the state as it is by then.
    if (awaitingPaint_ &&
        sinceRepaint_.nsecsElapsed() / 1000 < kLostPaintFrames * frameIntervalUs_) {
        return;
    }
    awaitingPaint_ = false;
    std::int64_t waitUs = 0;
    if (sinceLastPaint_.isValid()) {
        waitUs =
            std::max<std::int64_t>(0, frameIntervalUs_ - sinceLastPaint_.nsecsElapsed() / 1000);
    }
    // Rounded up: a paint a little late costs nothing, two in one frame cost a paint.
    timer_.start(static_cast<int>((waitUs + 999) / 1000));
}

void RepaintPacer::Repaint() {
    sinceRepaint_.start();
    awaitingPaint_ = repaint_();
}

void RepaintPacer::painted() {
    awaitingPaint_ = false;
    sinceLastPaint_.start();
}

}  // namespace nebulor
