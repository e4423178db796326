// Repaints held to one per display frame, timed from the paints themselves, with
// no request ever lost.
#include <QElapsedTimer>
#include <QtTest>
#include <cstdint>
#include <functional>
#include <limits>

#include "scene/repaint_pacer.h"

using nebulor::RepaintPacer;

namespace {

// Counts the repaints asked for; each says a paint will come, as a visible widget's does.
struct Counter {
    int repaints = 0;
    bool operator()() {
        ++repaints;
        return true;
    }
};

}  // namespace

class RepaintPacerTest : public QObject {
    Q_OBJECT

private slots:
    void firstRequestRepaintsAtOnce() {
        Counter counter;
        RepaintPacer pacer(std::ref(counter));
        pacer.setFrameInterval(1'000'000);
        pacer.request();
        QTRY_COMPARE_WITH_TIMEOUT(counter.repaints, 1, 200);
    }

    // Many changes within one frame after a paint give one repaint, a frame later.
    void burstWithinAFrameGivesOneRepaint() {
        Counter counter;
        RepaintPacer pacer(std::ref(counter));
        pacer.setFrameInterval(400'000);
        QElapsedTimer clock;
        pacer.painted();
        clock.start();
        for (int i = 0; i < 20; ++i) {
            pacer.request();
            QTest::qWait(1);
        }
        QVERIFY(pacer.isPending());
        QTRY_COMPARE_WITH_TIMEOUT(counter.repaints, 1, 2000);
        QVERIFY(clock.elapsed() >= 390);
        QTest::qWait(200);
        QCOMPARE(counter.repaints, 1);
    }

    // A change that arrives after the repaint was asked for but before its paint is
    // shown by that paint: it must not bring a second repaint right after it. The
    // next change after the paint is repainted a frame after that paint.
    void requestBetweenRepaintAndPaintWaitsForThePaint() {
        Counter counter;
        RepaintPacer pacer(std::ref(counter));
        pacer.setFrameInterval(100'000);
        pacer.request();
        QTRY_COMPARE(counter.repaints, 1);
        pacer.request();  // the tick between the pacer's turn and the paint
        QVERIFY(pacer.isPending());
        QTest::qWait(30);
        QCOMPARE(counter.repaints, 1);

        pacer.painted();
        QVERIFY(!pacer.isPending());
        QElapsedTimer sincePaint;
        sincePaint.start();
        QTest::qWait(30);
        QCOMPARE(counter.repaints, 1);
        pacer.request();
        QTRY_COMPARE_WITH_TIMEOUT(counter.repaints, 2, 1000);
        QVERIFY(sincePaint.elapsed() >= 99);
    }

    // A repaint asked for whose paint never comes (the window hidden) does not stop
    // later changes from being painted; one with nothing to paint holds nothing up.
    void lostOrEmptyRepaintDoesNotBlock_data() {
        QTest::addColumn<bool>("paintWillCome");
        QTest::newRow("paint lost") << true;
        QTest::newRow("nothing to paint") << false;
    }
    void lostOrEmptyRepaintDoesNotBlock() {
        QFETCH(bool, paintWillCome);
        int repaints = 0;
        RepaintPacer pacer([&] {
            ++repaints;
            return paintWillCome;
        });
        pacer.setFrameInterval(10'000);
        pacer.request();
        QTRY_COMPARE(repaints, 1);
        QCOMPARE(pacer.isPending(), paintWillCome);
        QTest::qWait(60);
        pacer.request();
        QTRY_COMPARE_WITH_TIMEOUT(repaints, 2, 1000);
    }

    void frameIntervalFromRefreshRate_data() {
        QTest::addColumn<double>("hertz");
        QTest::addColumn<qint64>("microseconds");
        QTest::newRow("60 Hz") << 60.0 << qint64{16667};
        QTest::newRow("144 Hz") << 144.0 << qint64{6944};
        QTest::newRow("1000 Hz") << 1000.0 << qint64{1000};
        QTest::newRow("unknown: 0") << 0.0 << qint64{16667};
        QTest::newRow("implausible") << 1.0e6 << qint64{16667};
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64{16667};
    }
    void frameIntervalFromRefreshRate() {
        QFETCH(double, hertz);
        QFETCH(qint64, microseconds);
        QCOMPARE(RepaintPacer::FrameIntervalForRefreshRate(hertz), microseconds);
    }
};

QTEST_GUILESS_MAIN(RepaintPacerTest)
#include "repaint_pacer_test.moc"
