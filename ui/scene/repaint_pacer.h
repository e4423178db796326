// Holds repaints to at most one per display frame. The model may change every
// millisecond, and painting that often would cost more time than the ticks
// themselves; the screen cannot show more than one state per frame anyway.
// The frame clock runs from the paints that really happen, not from the requests:
// once a repaint has been asked for, further requests wait for its paint, which
// shows the state as it stands then. No change is ever dropped: after any request
// a paint follows within about one frame.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace nebulor {

class RepaintPacer : public QObject {
    Q_OBJECT

public:
    // `repaint` asks for a paint and tells whether one will come; false means there
    // was nothing to paint, so the pacer need not wait for it.
    explicit RepaintPacer(std::function<bool()> repaint, QObject* parent = nullptr);

    // Microseconds from one paint to the next, at least 1000.
    void setFrameInterval(std::int64_t microseconds);
    std::int64_t frameInterval() const { return frameIntervalUs_; }

    // One display frame at the screen's refresh rate; an implausible rate counts as 60 Hz.
    static std::int64_t FrameIntervalForRefreshRate(double hertz);

    // The scene changed: repaint once a frame has passed since the last paint.
    void request();
    // A paint has just happened.
    void painted();

    // A repaint is scheduled or asked for and not yet painted.
    bool isPending() const { return timer_.isActive() || awaitingPaint_; }

private:
    void Repaint();

    std::function<bool()> repaint_;
    QTimer timer_;
    QElapsedTimer sinceLastPaint_;
    QElapsedTimer sinceRepaint_;
    bool awaitingPaint_ = false;
    std::int64_t frameIntervalUs_ = 16667;
};

}  // namespace nebulor
