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
