// The model's timer: interval and enabled switch are independent, and the timer
// fires only while it is enabled with an interval above 0.
#include <QSignalSpy>
#include <QtTest>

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
