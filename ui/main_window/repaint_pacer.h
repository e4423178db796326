// Holds repaints to at most one per display frame. The model may change every
// millisecond, and painting the whole scene that often would cost more time than
// the ticks themselves; the screen cannot show more than one state per frame anyway.
// No request is ever dropped: after any request a repaint follows within one frame
// interval, and it paints the state as it stands then.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace nebulor {

class RepaintPacer : public QObject {
    Q_OBJECT

public:
    explicit RepaintPacer(std::function<void()> repaint, QObject* parent = nullptr);

    // Milliseconds between two repaints, at least 1.
    void setFrameInterval(int milliseconds);
    int frameInterval() const { return frameIntervalMs_; }

    // From the screen's refresh rate in Hz; an implausible rate counts as 60 Hz.
    static int FrameIntervalForRefreshRate(double hertz);

    // The scene changed: repaint once the frame interval since the last paint is over.
    void request();
    // A paint has just happened.
    void painted();

    bool isPending() const { return timer_.isActive(); }

private:
    std::function<void()> repaint_;
    QTimer timer_;
    QElapsedTimer sinceLastPaint_;
    int frameIntervalMs_ = 16;
};

}  // namespace nebulor
