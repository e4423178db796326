// The model's timer: interval and enabled switch are independent, and the timer
// fires only while it is enabled with an interval above 0.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <thread>
#include <vector>

#include "model_timer.h"

using nebulor::ModelTimer;

class ModelTimerTest : public QObject {
    Q_OBJECT

private slots:
    void neverFiresAtIntervalZero() {
        ModelTimer timer;
        QSignalSpy fired(&timer, &ModelTimer::timeout);
        timer.setInterval(0);
        timer.setEnabled(true);
        QVERIFY(timer.isEnabled());
        QVERIFY(!timer.isRunning());
        QTest::qWait(50);
        QCOMPARE(fired.count(), 0);
    }

    void firesWhenEnabledWithAnInterval() {
        ModelTimer timer;
        QSignalSpy fired(&timer, &ModelTimer::timeout);
        timer.setInterval(5);
        QTest::qWait(30);
        QCOMPARE(fired.count(), 0);  // not enabled yet
        timer.setEnabled(true);
        QTRY_VERIFY(fired.count() >= 3);
    }

    void stopsWhenDisabled() {
        ModelTimer timer;
        QSignalSpy fired(&timer, &ModelTimer::timeout);
        timer.setInterval(5);
        timer.setEnabled(true);
        QTRY_VERIFY(fired.count() >= 1);
        timer.setEnabled(false);
        QVERIFY(!timer.isRunning());
        const auto before = fired.count();
        QTest::qWait(50);
        QCOMPARE(fired.count(), before);
    }

    // An interval set while disabled is kept, and used once the timer is enabled.
    void intervalKeptWhileDisabled() {
        ModelTimer timer;
        timer.setInterval(40);
        timer.setEnabled(true);
        timer.setEnabled(false);
        timer.setInterval(250);
        QCOMPARE(timer.interval(), 250);
        QVERIFY(!timer.isRunning());
        timer.setEnabled(true);
        QCOMPARE(timer.interval(), 250);
        QVERIFY(timer.isRunning());
    }

    // Dropping to 0 while enabled silences the timer without disabling it; a new
    // interval brings it back.
    void intervalZeroWhileEnabledAndBack() {
        ModelTimer timer;
        QSignalSpy fired(&timer, &ModelTimer::timeout);
        timer.setInterval(5);
        timer.setEnabled(true);
        timer.setInterval(0);
        QVERIFY(timer.isEnabled());
        QTest::qWait(40);
        QCOMPARE(fired.count(), 0);
        timer.setInterval(5);
        QTRY_VERIFY(fired.count() >= 1);
    }

    // A long interval replaced by a short one while running takes effect at once,
    // not after the long countdown.
    void newIntervalWhileRunningRestarts() {
        ModelTimer timer;
        QSignalSpy fired(&timer, &ModelTimer::timeout);
        timer.setInterval(60000);
        timer.setEnabled(true);
        timer.setInterval(5);
        QTRY_VERIFY_WITH_TIMEOUT(fired.count() >= 1, 1000);
    }

    void firingsOwed_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<int>("firings");
        QTest::addColumn<qint64>("nextDue");
        // Due at 100, every 10, at most 4 made up.
        QTest::newRow("woken early") << qint64{99} << 0 << qint64{100};
        QTest::newRow("on time") << qint64{100} << 1 << qint64{110};
        QTest::newRow("late within the interval") << qint64{109} << 1 << qint64{110};
        QTest::newRow("one missed") << qint64{110} << 2 << qint64{120};
        QTest::newRow("three missed") << qint64{135} << 4 << qint64{140};
        QTest::newRow("too far behind") << qint64{140} << 4 << qint64{150};
    }
    void firingsOwed() {
        QFETCH(qint64, now);
        QFETCH(int, firings);
        QFETCH(qint64, nextDue);
        const ModelTimer::Owed owed = ModelTimer::FiringsOwed(100, now, 10, 4);
        QCOMPARE(owed.firings, firings);
        QCOMPARE(owed.nextDueNs, nextDue);
    }

    // A handler that holds the thread for three and a half intervals: the firings
    // missed meanwhile follow at once, back to back, where a bare QTimer would
    // fire once and then wait a whole interval each.
    void missedFiringsFollowBackToBack() {
        ModelTimer timer;
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> at;
        qint64 stallEnd = 0;
        QObject::connect(&timer, &ModelTimer::timeout, [&] {
            at.push_back(clock.nsecsElapsed());
            if (at.size() != 3) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(14));
            stallEnd = clock.nsecsElapsed();
        });
        timer.setInterval(4);
        timer.setEnabled(true);
        QTRY_VERIFY(at.size() >= 8);
        timer.setEnabled(false);
        // At least three firings fell due during the stall: they follow one another
        // at once, where a bare timer would space them a whole interval apart.
        constexpr qint64 kAtOnce = 2000000;
        QVERIFY2(
            at[5] - at[3] < kAtOnce,
            qPrintable(QStringLiteral("firings 4 to 6 took %1 us").arg((at[5] - at[3]) / 1000)));
        QVERIFY(at[3] >= stallEnd);
    }

    // Enabling the timer again, or giving it an interval, starts its schedule
    // afresh: the n-th firing after the change comes n whole intervals after it at
    // the earliest, never on the old schedule's beat nor as a make-up for firings
    // the old schedule left owed. Only lower bounds, which a loaded machine keeps.
    void changeStartsTheScheduleAfresh_data() {
        QTest::addColumn<bool>("reenable");  // else a new interval while running
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("checked");  // firings after the change
        QTest::newRow("enabled again, 4 ms") << true << 4 << 4 << 6;
        QTest::newRow("enabled again, 100 ms") << true << 100 << 100 << 2;
        QTest::newRow("interval 100 to 150 ms") << false << 100 << 150 << 2;
        QTest::newRow("interval 4 to 5 ms") << false << 4 << 5 << 6;
    }
    void changeStartsTheScheduleAfresh() {
        QFETCH(bool, reenable);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, checked);
        ModelTimer timer;
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> at;
        qint64 changedAt = 0;
        std::size_t first = 0;
        const auto change = [&] {
            changedAt = clock.nsecsElapsed();
            first = at.size();
            if (reenable) {
                timer.setEnabled(true);
            } else {
                timer.setInterval(after);
            }
        };
        // Timed from the first firing: half an interval off the old schedule's
        // beat, after a pause long enough to leave several of its firings owed.
        QObject context;
        QObject::connect(&timer, &ModelTimer::timeout, [&] {
            at.push_back(clock.nsecsElapsed());
            if (at.size() != 1) return;
            if (reenable) timer.setEnabled(false);
            QTimer::singleShot(reenable ? 5 * before + before / 2 : before / 2, Qt::PreciseTimer,
                               &context, change);
        });
        timer.setInterval(before);
        timer.setEnabled(true);
        QTRY_VERIFY(changedAt > 0 && at.size() >= first + checked);
        timer.setEnabled(false);
        for (int n = 1; n <= checked; ++n) {
            const qint64 since = at[first + n - 1] - changedAt;
            QVERIFY2(since >= qint64{n} * after * 1000000,
                     qPrintable(QStringLiteral("firing %1 came %2 us after the change")
                                    .arg(n)
                                    .arg(since / 1000)));
        }
    }

    // How far behind the timer makes up: 16 ms worth of firings, at least the one
    // due; further behind, the schedule restarts from the wake.
    void catchUpCap_data() {
        QTest::addColumn<int>("interval");  // ms
        QTest::addColumn<int>("behind");    // ms past the due firing
        QTest::addColumn<int>("firings");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("1 ms, 15 behind: all made up") << 1 << 15 << 16 << false;
        QTest::newRow("1 ms, 16 behind: 16, restart") << 1 << 16 << 16 << true;
        QTest::newRow("1 ms, a second behind") << 1 << 1000 << 16 << true;
        QTest::newRow("5 ms: 3 are 15 ms") << 5 << 100 << 3 << true;
        QTest::newRow("8 ms: 2 are 16 ms") << 8 << 100 << 2 << true;
        QTest::newRow("9 ms: the one due") << 9 << 100 << 1 << true;
        QTest::newRow("16 ms, one missed") << 16 << 16 << 1 << true;
        QTest::newRow("largest interval") << 65535 << 200000 << 1 << true;
    }
    void catchUpCap() {
        QFETCH(int, interval);
        QFETCH(int, behind);
        QFETCH(int, firings);
        QFETCH(bool, restarts);
        constexpr qint64 kMs = 1000000;
        const qint64 due = 5000 * kMs;
        const qint64 now = due + behind * kMs;
        const ModelTimer::Owed owed =
            ModelTimer::FiringsOwed(due, now, interval * kMs, ModelTimer::MostMadeUp(interval));
        QCOMPARE(owed.firings, firings);
        QCOMPARE(owed.nextDueNs, restarts ? now + interval * kMs : due + firings * interval * kMs);
    }

    // The cap as the running timer applies it: after a stall of 60 intervals at
    // 1 ms, the wake makes up exactly 16 firings back to back, and the next comes a
    // whole interval after the stall, not at once for the rest still owed. Firings
    // of one wake run with no pass of the event loop between them, so a call
    // queued by the first of them closes the count after the last.
    void catchUpCappedThenRestarted() {
        ModelTimer timer;
        QElapsedTimer clock;
        clock.start();
        QObject context;
        std::vector<int> perWake;
        std::vector<qint64> wokeAt;
        int counting = 0;
        qint64 stallEnd = 0;
        QObject::connect(&timer, &ModelTimer::timeout, [&] {
            if (counting++ == 0) {
                wokeAt.push_back(clock.nsecsElapsed());
                QMetaObject::invokeMethod(
                    &context,
                    [&] {
                        perWake.push_back(counting);
                        counting = 0;
                    },
                    Qt::QueuedConnection);
            }
            if (stallEnd == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
                stallEnd = clock.nsecsElapsed();
            }
        });
        timer.setInterval(1);
        timer.setEnabled(true);
        QTRY_VERIFY(perWake.size() >= 3);
        timer.setEnabled(false);
        QCOMPARE(perWake[1], 16);
        QVERIFY2(wokeAt[2] - stallEnd >= 1000000,
                 qPrintable(QStringLiteral("the next firing came %1 us after the stall")
                                .arg((wokeAt[2] - stallEnd) / 1000)));
    }

    // A handler that disables the timer stops the firings still owed.
    void disablingStopsOwedFirings() {
        ModelTimer timer;
        int fired = 0;
        QObject::connect(&timer, &ModelTimer::timeout, [&] {
            if (++fired == 1) std::this_thread::sleep_for(std::chrono::milliseconds(14));
            if (fired == 2) timer.setEnabled(false);
        });
        timer.setInterval(4);
        timer.setEnabled(true);
        QTRY_COMPARE(fired, 2);
        QTest::qWait(30);
        QCOMPARE(fired, 2);
    }

    void intervalClampedToModelRange_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("kept");
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("largest") << 65535 << 65535;
        QTest::newRow("above largest") << 65536 << 65535;
    }
    void intervalClampedToModelRange() {
        QFETCH(int, requested);
        QFETCH(int, kept);
        ModelTimer timer;
        timer.setInterval(requested);
        QCOMPARE(timer.interval(), kept);
    }
};

QTEST_GUILESS_MAIN(ModelTimerTest)
#include "model_timer_test.moc"
