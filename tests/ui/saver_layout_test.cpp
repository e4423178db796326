// Where the screensaver lays the scene out, and the window ids it reads from
// another program.
#include <QtTest>

#include "screensaver/saver_layout.h"
#include "screensaver/window_id_text.h"

using nebulor::LayOutSaver;

class SaverLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Stars keep their twips at the DPI from 640 px wide up; a narrower window
    // shows a 640 px frame of its own aspect, scaled down to its width.
    void layOut_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("frameWidth");
        QTest::addColumn<double>("frameHeight");
        QTest::addColumn<double>("scale");
        QTest::newRow("preview") << QSize(200, 150) << 96.0 << 9600.0 << 7200.0 << 0.3125;
        QTest::newRow("tall preview") << QSize(160, 320) << 96.0 << 9600.0 << 19200.0 << 0.25;
        QTest::newRow("just narrower")
            << QSize(639, 480) << 96.0 << 9600.0 << 7200.0 * 640 / 639 << 639.0 / 640;
        QTest::newRow("narrowest whole") << QSize(640, 480) << 96.0 << 9600.0 << 7200.0 << 1.0;
        QTest::newRow("full HD") << QSize(1920, 1080) << 96.0 << 28800.0 << 16200.0 << 1.0;
        QTest::newRow("4K at 192 DPI") << QSize(3840, 2160) << 192.0 << 28800.0 << 16200.0 << 1.0;
        QTest::newRow("preview at 120 DPI") << QSize(320, 200) << 120.0 << 7680.0 << 4800.0 << 0.5;
    }
    void layOut() {
        QFETCH(QSize, window);
        QFETCH(double, dpi);
        const nebulor::SaverLayout layout = LayOutSaver(window, dpi);
        QTEST(layout.frame.Width, "frameWidth");
        QTEST(layout.frame.Height, "frameHeight");
        QTEST(layout.scale, "scale");
    }

    void readWindowId_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("id");  // -1: not a window id
        QTest::newRow("decimal") << "4194311" << qint64(4194311);
        QTest::newRow("hex as xscreensaver writes it") << "0x400007" << qint64(0x400007);
        QTest::newRow("hex capitals") << "0X4A0000F" << qint64(0x4A0000F);
        QTest::newRow("largest") << "0xffffffff" << qint64(0xffffffff);
        QTest::newRow("too large") << "4294967296" << qint64(-1);
        QTest::newRow("no window") << "0" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("bare 0x") << "0x" << qint64(-1);
        QTest::newRow("hex digits without 0x") << "4a" << qint64(-1);
        QTest::newRow("sign") << "+12" << qint64(-1);
        QTest::newRow("blank") << " 12" << qint64(-1);
        QTest::newRow("word") << "window" << qint64(-1);
    }
    void readWindowId() {
        QFETCH(QString, text);
        QFETCH(qint64, id);
        const auto read = nebulor::ReadWindowId(text);
        QCOMPARE(read ? qint64(*read) : qint64(-1), id);
    }

    // --root: XSCREENSAVER_WINDOW when set, the root window when not, and a fault
    // that quotes the variable when it holds no id.
    void readRootTarget() {
        const nebulor::RootTarget unset = nebulor::ReadRootTarget(nullptr);
        QVERIFY(!unset.window);
        QVERIFY(unset.fault.isEmpty());
        const nebulor::RootTarget set = nebulor::ReadRootTarget("0x1200005");
        QCOMPARE(set.window.value_or(0), 0x1200005U);
        QVERIFY(set.fault.isEmpty());
        const nebulor::RootTarget bad = nebulor::ReadRootTarget("screen");
        QVERIFY(!bad.window);
        QVERIFY(bad.fault.contains(QLatin1String("XSCREENSAVER_WINDOW")));
        QVERIFY(bad.fault.contains(QLatin1String("\"screen\"")));
    }
};

QTEST_GUILESS_MAIN(SaverLayoutTest)
#include "saver_layout_test.moc"
