// A periodic timer with the model's semantics: an interval of 0..65535 ms and an
// enabled switch that are kept independently, where an interval of 0 means the
// timer never fires. A bare QTimer with interval 0 fires on every pass of the
// event loop, so the platform timer runs only while enabled and the interval is
// above 0.
//
// The timer keeps its own schedule, one firing every interval from the moment it
// started. A firing that falls due while the thread is busy (a paint, say) fires
// afterwards, and so does every one missed meanwhile, back to back, up to one
// display frame's worth; past that the schedule starts afresh. A bare QTimer
// instead fires once for any number of missed firings and waits a whole interval
// from then, and the event loop's wait in whole milliseconds makes it lag on its
// own: at 1 ms it delivers far fewer firings than the interval asks for.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace nebulor {

class ModelTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxInterval = 65535;
    // How far behind the timer makes up for missed firings.
    static constexpr int kCatchUpMs = 16;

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

    // The firings owed when the platform timer wakes at `nowNs`, on a schedule whose
    // next firing falls due at `dueNs`, and when the next one owed after them falls
    // due. At most `most` firings are made up; beyond that the schedule restarts.
    struct Owed {
        int firings;
        std::int64_t nextDueNs;
    };
    static Owed FiringsOwed(std::int64_t dueNs, std::int64_t nowNs, std::int64_t intervalNs,
                            int most);
    // The most firings one wake makes up at `intervalMs`: kCatchUpMs worth, and
    // always the one that fell due.
    static int MostMadeUp(int intervalMs);

signals:
    void timeout();
    // The schedule started afresh or stopped: the interval or the switch was set.
    void scheduleChanged();

private:
    void Apply();
    void Fire();
    std::int64_t IntervalNs() const { return std::int64_t{interval_} * 1000000; }

    QTimer timer_;
    QElapsedTimer clock_;
    std::int64_t dueNs_ = 0;
    // Bumped by every change of interval or switch, so a handler that makes one
    // stops the firings still owed under the old schedule.
    unsigned schedule_ = 0;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace nebulor
