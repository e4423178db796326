// The universe as it runs: its state, the random source the base tick draws from,
// and the two timers whose firings advance it. Both hosts own one: the main window,
// which shows it with its controls, and the screensaver, which shows it alone on a
// window another program gives. The model knows neither; it tells them when it
// has changed.
#pragma once

#include <QObject>
#include <memory>

#include "random_source.h"
#include "scene/lockstep_schedule.h"
#include "scene/start_settings.h"
#include "universe_state.h"

namespace nebulor {

class ModelTimer;

class SceneModel : public QObject {
    Q_OBJECT

public:
    // The timers take the start settings' intervals, stopped until the load ends.
    explicit SceneModel(const StartSettings& start, QObject* parent = nullptr);
    ~SceneModel() override;

    UniverseState& universe() { return state_; }
    const UniverseState& universe() const { return state_; }
    ModelTimer& tmr0() const { return *tmr0_; }
    ModelTimer& tmr1() const { return *tmr1_; }
    // Whether the run was started with a seed, and so repeats tick by tick.
    bool repeatable() const { return start_.Seed.has_value(); }

    // The load, in three parts around the host's layout, which must take H and W
    // (SetFrame) while the reference star still has its designed size:
    // the settings and the Level 0 stars' colours (hidden ones wear `hidden`),
    void LoadSettings(Rgb hidden);
    // then the frame's size in twips, which H and W follow, now and whenever it changes,
    void SetFrame(double heightTwips, double widthTwips);
    // then the stars and the factors, and the timers start.
    void LoadStars();

    // One firing of each timer, as the timers run them.
    void tmr0_Timer();
    void tmr1_Timer();
    // One base tick and one Level 1 step, as a single step of a paused run.
    void Step();

signals:
    // After every base tick and every Level 1 step: the state has changed.
    void baseTicked();
    void level1Stepped();

private:
    void RunFiring(LockstepSchedule::Firing firing);
    void RestartLockstep();

    StartSettings start_;
    UniverseState state_;
    std::unique_ptr<RandomSource> random_;
    LockstepSchedule lockstep_;
    ModelTimer* tmr0_ = nullptr;
    ModelTimer* tmr1_ = nullptr;
};

}  // namespace nebulor
