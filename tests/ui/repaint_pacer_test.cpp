// Repaints held to one per display frame, with no request ever lost.
#include <QElapsedTimer>
#include <QtTest>
#include <limits>

#include "main_window/repaint_pacer.h"

using nebulor::RepaintPacer;

class RepaintPacerTest : public QObject {
    Q_OBJECT

private slots:
    void firstRequestRepaintsAtOnce() {
        int repaints = 0;
        RepaintPacer pacer([&repaints] { ++repaints; });
        pacer.setFrameInterval(1000);
        pacer.request();
        QTRY_COMPARE_WITH_TIMEOUT(repaints, 1, 200);
    }

    // Many changes within one frame after a paint give one repaint, a frame later.
    void burstWithinAFrameGivesOneRepaint() {
        int repaints = 0;
        RepaintPacer pacer([&repaints] { ++repaints; });
        pacer.setFrameInterval(400);
        QElapsedTimer clock;
        pacer.painted();
        clock.start();
        for (int i = 0; i < 20; ++i) {
            pacer.request();
            QTest::qWait(1);
        }
        QVERIFY(pacer.isPending());
        QTRY_COMPARE_WITH_TIMEOUT(repaints, 1, 2000);
        QVERIFY(clock.elapsed() >= 390);
        QTest::qWait(200);
        QCOMPARE(repaints, 1);
    }

    // The repaint was asked for but its paint has not happened yet when the scene
    // changes again: the new change gets its own repaint.
    void requestAfterRepaintBeforePaintIsKept() {
        int repaints = 0;
        RepaintPacer pacer([&repaints] { ++repaints; });
        pacer.setFrameInterval(10);
        pacer.request();
        QTRY_COMPARE(repaints, 1);
        pacer.request();
        QTRY_COMPARE(repaints, 2);
    }

    void frameIntervalFromRefreshRate_data() {
        QTest::addColumn<double>("hertz");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("60 Hz") << 60.0 << 16;
        QTest::newRow("144 Hz") << 144.0 << 6;
        QTest::newRow("1000 Hz") << 1000.0 << 1;
        QTest::newRow("unknown: 0") << 0.0 << 16;
        QTest::newRow("implausible") << 1.0e6 << 16;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 16;
    }
    void frameIntervalFromRefreshRate() {
        QFETCH(double, hertz);
        QFETCH(int, milliseconds);
        QCOMPARE(RepaintPacer::FrameIntervalForRefreshRate(hertz), milliseconds);
    }
};

QTEST_GUILESS_MAIN(RepaintPacerTest)
#include "repaint_pacer_test.moc"
