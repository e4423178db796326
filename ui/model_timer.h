// A periodic timer with the model's semantics: an interval of 0..65535 ms and an
// enabled switch that are kept independently, where an interval of 0 means the
// timer never fires. A bare QTimer with interval 0 fires on every pass of the
// event loop, so the platform timer runs only while enabled and the interval is
// above 0.
#pragma once

#include <QObject>
#include <QTimer>

namespace nebulor {

class ModelTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxInterval = 65535;

    explicit ModelTimer(QObject* parent = nullptr);

    int interval() const { return interval_; }
    // Values outside 0..65535 are clamped. While running, the countdown restarts
    // with the new interval.
    void setInterval(int milliseconds);

    bool isEnabled() const { return enabled_; }
    // Enabling a timer that is already enabled leaves its countdown alone.
    void setEnabled(bool enabled);

    // Whether a firing is due at all: enabled and an interval above 0.
    bool isRunning() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void Apply();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace nebulor
