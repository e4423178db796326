// A seeded run repeats tick by tick, whatever order the real timers fire in; and
// a paused universe advances by one step on the N key, and only then.
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "paint_recorder.h"
#include "random_source.h"
#include "scene/lockstep_schedule.h"

using nebulor::frmNebulor;
using nebulor::LockstepSchedule;
using nebulor::StartSettings;
using nebulor::UniverseState;

namespace {

// The firings a schedule runs for a sequence of real firings, 'B' for a base tick
// and 'L' for a Level 1 step.
QString Run(int baseMs, int level1Ms, const QString& realFirings) {
    LockstepSchedule schedule;
    schedule.Restart(baseMs, level1Ms);
    QString ran;
    for (QChar real : realFirings) {
        const auto timer = real == QLatin1Char('B') ? LockstepSchedule::Firing::BaseTick
                                                    : LockstepSchedule::Firing::Level1Step;
        schedule.Fire(timer, [&ran](LockstepSchedule::Firing f) {
            ran += f == LockstepSchedule::Firing::BaseTick ? QLatin1Char('B') : QLatin1Char('L');
        });
    }
    return ran;
}

bool SameStars(const UniverseState& a, const UniverseState& b) {
    const auto same = [](const nebulor::Star& x, const nebulor::Star& y) {
        return x.Visible == y.Visible && x.Top == y.Top && x.Left == y.Left && x.Width == y.Width &&
               x.Height == y.Height && x.FillColor == y.FillColor && x.BorderColor == y.BorderColor;
    };
    for (int c = 0; c < nebulor::kClassCount; ++c) {
        for (int i = 0; i < nebulor::kStarsPerClass; ++i) {
            if (!same(a.shpStar0[c][i], b.shpStar0[c][i]) ||
                !same(a.shpStar1[c][i], b.shpStar1[c][i]) || a.Mass1[c][i] != b.Mass1[c][i]) {
                return false;
            }
        }
    }
    return true;
}

StartSettings Seeded(std::uint64_t seed, int baseMs, int level1Ms) {
    StartSettings start;
    start.Seed = seed;
    start.BaseInterval = baseMs;
    start.Level1Interval = level1Ms;
    return start;
}

// Runs the window's real timers until `ticks` base ticks have run, and pauses it
// there, inside the tick, as a click on Pause would.
void RunAndPauseAfter(frmNebulor& w, int ticks) {
    int seen = 0;
    const auto connection =
        QObject::connect(&w.scene(), &nebulor::SceneModel::baseTicked, &w, [&w, &seen, ticks] {
            if (++seen == ticks) w.cmdPause_Nebulor()->click();
        });
    QTRY_COMPARE_WITH_TIMEOUT(w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"), 20000);
    QObject::disconnect(connection);
    QCOMPARE(seen, ticks);
}

}  // namespace

class RepeatableRunTest : public QObject {
    Q_OBJECT

private slots:
    // However the two real timers fall against each other, the firings run in the
    // order of their times on the model clock.
    void lockstepOrderIgnoresTheRealOrder_data() {
        QTest::addColumn<int>("baseMs");
        QTest::addColumn<int>("level1Ms");
        QTest::addColumn<QString>("oneOrder");
        QTest::addColumn<QString>("otherOrder");
        QTest::addColumn<QString>("ran");
        QTest::newRow("equal intervals") << 100 << 100 << "BLBL"
                                         << "LBLB"
                                         << "BLBL";
        QTest::newRow("level 1 three times as often") << 90 << 30 << "LLLBLLLB"
                                                      << "BLLLBLLL"
                                                      << "LLBLLLBL";
        QTest::newRow("level 1 timer far behind") << 20 << 50 << "BBBBBLL"
                                                  << "LLBBBBB"
                                                  << "BBLBBBL";
        QTest::newRow("level 1 timer stopped") << 100 << 0 << "BLB"
                                               << "LBB"
                                               << "BB";
        QTest::newRow("base timer stopped") << 0 << 100 << "LBL"
                                            << "BLL"
                                            << "LL";
    }
    void lockstepOrderIgnoresTheRealOrder() {
        QFETCH(int, baseMs);
        QFETCH(int, level1Ms);
        QFETCH(QString, oneOrder);
        QFETCH(QString, otherOrder);
        QFETCH(QString, ran);
        QCOMPARE(Run(baseMs, level1Ms, oneOrder), ran);
        QCOMPARE(Run(baseMs, level1Ms, otherOrder), ran);
    }

    // A pause from inside a firing stops the firings still owed at once.
    void restartInsideAFiringStopsTheRest() {
        // Owed at model time 10: a step at 5, then a tick and a step at 10.
        LockstepSchedule schedule;
        schedule.Restart(10, 5);
        int ran = 0;
        schedule.Fire(LockstepSchedule::Firing::BaseTick, [&](LockstepSchedule::Firing) {
            ++ran;
            schedule.Restart(10, 5);
        });
        QCOMPARE(ran, 1);
    }

    // Fast timers on a busy sanitized build fall differently every run; the seeded
    // universe does not.
    void sameSeedSameFramesAfterTheSameTicks() {
        const StartSettings start = Seeded(2026, 3, 2);
        frmNebulor first(start);
        first.show();
        RunAndPauseAfter(first, 40);
        frmNebulor second(start);
        second.show();
        RunAndPauseAfter(second, 40);
        QVERIFY(SameStars(first.universe(), second.universe()));
        QCOMPARE(second.fraNebulor()->grab().toImage(), first.fraNebulor()->grab().toImage());

        frmNebulor other(Seeded(2027, 3, 2));
        other.show();
        RunAndPauseAfter(other, 40);
        QVERIFY(!SameStars(first.universe(), other.universe()));
    }

    // The step is one base tick and then one Level 1 step, with the run's own
    // random source, and the canvas paints it.
    void stepWhilePausedIsOneTickAndOneLevel1Step() {
        frmNebulor w(Seeded(77, 100, 100));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cmdPause_Nebulor()->click();
        QCOMPARE(w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
        QVERIFY(w.cmdPause_Nebulor()->toolTip().contains(QLatin1String("the N key")));

        // A copy of the paused universe, advanced by hand from the same seed.
        UniverseState expected = w.universe();
        nebulor::RepeatableRandom random(77);
        for (int step = 0; step < 3; ++step) {
            nebulor::BaseTick(expected, random);
            nebulor::Level1Step(expected);
        }
        QSignalSpy ticks(&w.scene(), &nebulor::SceneModel::baseTicked);
        QSignalSpy steps(&w.scene(), &nebulor::SceneModel::level1Stepped);
        PaintRecorder paints(w.fraNebulor());
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(w.cmdPause_Nebulor(), Qt::Key_N);
        }
        QCOMPARE(ticks.count(), 3);
        QCOMPARE(steps.count(), 3);
        QVERIFY(SameStars(w.universe(), expected));
        QTRY_VERIFY(!paints.regions.isEmpty());
    }

    // Running, or with a modifier that makes it another key, N changes nothing.
    void stepKeyDoesNothingOtherwise_data() {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("running") << false << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("paused, Ctrl+N") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("paused, Alt+N") << true << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void stepKeyDoesNothingOtherwise() {
        QFETCH(bool, paused);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Timers that never fire: running, yet nothing but the key could move the model.
        frmNebulor w(Seeded(5, 0, 0));
        w.show();
        if (paused) w.cmdPause_Nebulor()->click();
        const UniverseState before = w.universe();
        QSignalSpy ticks(&w.scene(), &nebulor::SceneModel::baseTicked);
        QTest::keyClick(w.cmdPause_Nebulor(), Qt::Key_N, modifiers);
        QCOMPARE(ticks.count(), 0);
        QVERIFY(SameStars(w.universe(), before));
    }
};

QTEST_MAIN(RepeatableRunTest)
#include "repeatable_run_test.moc"
