#include "main_window/repaint_pacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nebulor {

RepaintPacer::RepaintPacer(std::function<void()> repaint, QObject* parent)
    : QObject(parent), repaint_(std::move(repaint)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { repaint_(); });
}

void RepaintPacer::setFrameInterval(int milliseconds) {
    frameIntervalMs_ = std::max(1, milliseconds);
}

int RepaintPacer::FrameIntervalForRefreshRate(double hertz) {
    if (!(hertz >= 1.0 && hertz <= 1000.0)) hertz = 60.0;
    // Rounded down: a repaint slightly early is harmless, one slightly late skips a frame.
    return std::max(1, static_cast<int>(std::floor(1000.0 / hertz)));
}

void RepaintPacer::request() {
    // A pending repaint will read the state as it is when it runs.
    if (timer_.isActive()) return;
    qint64 wait = 0;
    if (sinceLastPaint_.isValid()) {
        wait = std::max<qint64>(0, frameIntervalMs_ - sinceLastPaint_.elapsed());
    }
    timer_.start(static_cast<int>(wait));
}

void RepaintPacer::painted() {
    sinceLastPaint_.start();
}

}  // namespace nebulor
