// Work put off until the window's first frame: it waits for that frame, and runs
// once however often the window is exposed again.
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "after_first_frame.h"

namespace {

class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint() {
        CountingWindow window;
        window.resize(200, 100);
        window.show();
        int runs = 0;
        int paintsBeforeRun = -1;
        nebulor::RunAfterFirstFrame(window, [&] {
            ++runs;
            paintsBeforeRun = window.paints;
        });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY2(paintsBeforeRun >= 1, "the task ran before the window was painted");

        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints > paintsBeforeRun);
        QCOMPARE(runs, 1);
    }

    // Asked once the frame is already there, it does not wait for another expose.
    void runsForAWindowAlreadyShown() {
        CountingWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints >= 1);
        int runs = 0;
        nebulor::RunAfterFirstFrame(window, [&] { ++runs; });
        QTRY_COMPARE(runs, 1);
    }
};

QTEST_MAIN(AfterFirstFrameTest)
#include "after_first_frame_test.moc"
