/*
 * Builds the state, the random source and the two model timers, and wires each timer's timeout to
 * a tick: straight to tmr0_Timer or tmr1_Timer when unseeded, or through lockstep_ when seeded,
 * which runs the firings via RunFiring. Hosts call LoadSettings, then SetFrame, then LoadStars;
 * only LoadStars enables the timers, so no tick can run before the stars exist. Step runs one of
 * each tick outside the timers.
 */
#include "scene/scene_model.h"

#include "model_timer.h"

namespace nebulor {
namespace {

// Only the seed's presence is tested, so a seed of zero still gives a repeatable run.
std::unique_ptr<RandomSource> RandomFor(const StartSettings& start) {
    if (start.Seed) return std::make_unique<RepeatableRandom>(*start.Seed);
    return std::make_unique<ClockSeededRandom>();
}

// Turns a start flag into the kOn or kOff value the state keeps; LoadSettings then tests L0_Hidden
// against kOn.
std::int16_t Switch(bool on) {
    return on ? kOn : kOff;
}

}  // namespace

SceneModel::SceneModel(const StartSettings& start, QObject* parent)
    : QObject(parent), start_(start), random_(RandomFor(start)) {
    const auto timer = [this](const char* name, int interval) {
        auto* created = new ModelTimer(this);
        created->setObjectName(QLatin1String(name));
        created->setInterval(interval);
        return created;
    };
    tmr0_ = timer("tmr0", start.BaseInterval);
    tmr1_ = timer("tmr1", start.Level1Interval);
    // Seeded runs never call the ticks straight from a timeout: each firing goes to lockstep_
    // first, so the order of ticks follows the schedule.
    if (repeatable()) {
        // Every start, stop or new interval of either timer starts both model
        // schedules afresh, as it starts the real ones.
        connect(tmr0_, &ModelTimer::scheduleChanged, this, &SceneModel::RestartLockstep);
        connect(tmr1_, &ModelTimer::scheduleChanged, this, &SceneModel::RestartLockstep);
        connect(tmr0_, &ModelTimer::timeout, this, [this] {
            lockstep_.Fire(LockstepSchedule::Firing::BaseTick,
                           [this](LockstepSchedule::Firing f) { RunFiring(f); });
        });
        connect(tmr1_, &ModelTimer::timeout, this, [this] {
            lockstep_.Fire(LockstepSchedule::Firing::Level1Step,
                           [this](LockstepSchedule::Firing f) { RunFiring(f); });
        });
    } else {
        connect(tmr0_, &ModelTimer::timeout, this, &SceneModel::tmr0_Timer);
        connect(tmr1_, &ModelTimer::timeout, this, &SceneModel::tmr1_Timer);
    }
}

SceneModel::~SceneModel() = default;

void SceneModel::LoadSettings(Rgb hidden) {
    // The designed defaults go first, so the start settings set after them overwrite them.
    SetStartUpSettings(state_);
    state_.L1_Start_At_L0_CM = Switch(start_.L1_Start_At_L0_CM);
    state_.L0_to_L1_Dynamics = Switch(start_.L0_to_L1_Dynamics);
    state_.L0_Hidden = Switch(start_.L0_Hidden);
    state_.Magnification = start_.Magnification;
    state_.L1_DecayFactor = start_.L1_DecayFactor;
    for (int c = 0; c < kClassCount; ++c) state_.Pwr0[c] = start_.Pwr0[c];
    // This reads L0_Hidden, which was set just above, so it must stay after that assignment.
    if (state_.L0_Hidden == kOn) {
        SetLevel0Colour(state_, hidden);
    } else {
        SetLevel0ClassColours(state_);
    }
}

void SceneModel::SetFrame(double heightTwips, double widthTwips) {
    ComputeSceneExtent(state_, heightTwips, widthTwips);
}

void SceneModel::LoadStars() {
    PrepareStars(state_);
    SetStartUpFactors(state_);
    state_.Attract = start_.Attract;
    state_.Rotate = start_.Rotate;
    // The timers are enabled last, once the stars and factors are ready for the first tick.
    tmr0_->setEnabled(true);
    tmr1_->setEnabled(true);
}

void SceneModel::tmr0_Timer() {
    BaseTick(state_, *random_);
    emit baseTicked();
}

void SceneModel::tmr1_Timer() {
    Level1Step(state_);
    emit level1Stepped();
}

// The base tick runs before the Level 1 step, and each emits its own signal.
void SceneModel::Step() {
    tmr0_Timer();
    tmr1_Timer();
}

void SceneModel::RunFiring(LockstepSchedule::Firing firing) {
    if (firing == LockstepSchedule::Firing::BaseTick) {
        tmr0_Timer();
    } else {
        tmr1_Timer();
    }
}

void SceneModel::RestartLockstep() {
    // A stopped timer passes 0 to the schedule, the same value that stops a timer in the start
    // settings.
    const auto interval = [](const ModelTimer& timer) {
        return timer.isRunning() ? timer.interval() : 0;
    };
    lockstep_.Restart(interval(*tmr0_), interval(*tmr1_));
}

}  // namespace nebulor
