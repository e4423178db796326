// Twips conversion, the main window's start-up geometry and the rate captions,
// all without a window.
#include <QtTest>

#include "main_window/main_window_captions.h"
#include "main_window/main_window_layout.h"
#include "twips.h"
#include "twips_rect_printing.h"

using nebulor::TwipsRect;

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // At 96 dpi 1440/96 = 15 twips make a pixel; at 144 dpi, 10; at 120 dpi, 12.
    void twipsConversion_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("pixels");
        QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 1500.0 << 100.0;
        QTest::newRow("96 dpi: a fraction of a pixel") << 96.0 << 100.0 << 100.0 / 15.0;
        QTest::newRow("144 dpi: 10 twips a pixel") << 144.0 << 495.0 << 49.5;
        QTest::newRow("120 dpi: 12 twips a pixel") << 120.0 << 12000.0 << 1000.0;
    }
    // Both directions use the same row, so converting back must give the twips exactly; doubles
    // compare fuzzily under QCOMPARE.
    void twipsConversion() {
        QFETCH(double, dpi);
        QFETCH(double, twips);
        QFETCH(double, pixels);
        QCOMPARE(nebulor::TwipsToPixels(twips, dpi), pixels);
        QCOMPARE(nebulor::PixelsToTwips(pixels, dpi), twips);
    }

    // A rectangle ending at 1565 twips and its neighbour starting there: rounding the
    // size on its own would make them overlap by a pixel.
    void pixelRectsKeepSharedEdges() {
        // Both edges are rounded, not the size: x 100/15 = 6.67 rounds to 7, right edge 1565/15 =
        // 104.33 to 104, width 104 - 7 = 97; bottom 595/15 = 39.67 to 40, height 33.
        const QRect left = nebulor::TwipsToPixelRect({100.0, 100.0, 1465.0, 495.0}, 96.0);
        const QRect right = nebulor::TwipsToPixelRect({1565.0, 100.0, 1455.0, 495.0}, 96.0);
        QCOMPARE(left, QRect(7, 7, 97, 33));
        // The right rectangle's x is 1565/15 rounded to 104, exactly where the left one ends.
        QCOMPARE(left.x() + left.width(), right.x());
        QCOMPARE(nebulor::TwipsToPixelRect({0.0, 0.0, 12000.0, 9000.0}, 96.0),
                 QRect(0, 0, 800, 600));
        QCOMPARE(nebulor::TwipsToPixelRect({100.0, 100.0, 11800.0, 8205.0}, 144.0),
                 QRect(10, 10, 1180, 821));  // 8305 / 10 = 830.5 rounds up
    }

    void startUpLayout_data() {
        QTest::addColumn<TwipsRect>("actual");
        QTest::addColumn<TwipsRect>("expected");
        // One layout for a 12000 by 9000 screen; each row pairs a control's rectangle with the
        // expected one.
        const nebulor::MainWindowLayout l = nebulor::LayOutMainWindow({12000.0, 9000.0});
        QTest::newRow("window") << l.frmNebulor << TwipsRect{0, 0, 12000, 9000};
        // The buttons are 1455 wide with 100 between them, so each sits 1555 left of the next:
        // 10445, 8890, 7335, 5780; the rightmost ends at 11900, 100 in from the edge.
        QTest::newRow("cmdFullScreen") << l.cmdFullScreen << TwipsRect{10445, 8405, 1455, 495};
        QTest::newRow("cmdPause_Nebulor") << l.cmdPause_Nebulor << TwipsRect{8890, 8405, 1455, 495};
        QTest::newRow("cmdExit") << l.cmdExit << TwipsRect{7335, 8405, 1455, 495};
        QTest::newRow("cmdSet_Refresh_Data")
            << l.cmdSet_Refresh_Data << TwipsRect{5780, 8405, 1455, 495};
        // 100 in from left and top, 12000 - 200 wide, 9000 - 300 - 495 = 8205 high.
        QTest::newRow("fraNebulor") << l.fraNebulor << TwipsRect{100, 100, 11800, 8205};
        QTest::newRow("lblInterval") << l.lblInterval << TwipsRect{100, 8515, 2280, 345};
        QTest::newRow("lblIntervalL1") << l.lblIntervalL1 << TwipsRect{2480, 8515, 3960, 345};
        QTest::newRow("lblIntervalL3") << l.lblIntervalL3 << TwipsRect{0, 5280, 3960, 345};
        QTest::newRow("lblIntervalL2") << l.lblIntervalL2 << TwipsRect{0, 5880, 3960, 345};
    }
    void startUpLayout() {
        QFETCH(TwipsRect, actual);
        QFETCH(TwipsRect, expected);
        QCOMPARE(actual, expected);
    }

    // Closing full screen must give back exactly the start-up frame.
    void frameLayoutsForFullScreen() {
        const nebulor::TwipsSize screen{12000.0, 9000.0};
        // Passing kButtonHeight must give back the start-up frame.
        QCOMPARE(nebulor::NormalSceneFrame(screen, nebulor::kButtonHeight),
                 nebulor::LayOutMainWindow(screen).fraNebulor);
        QCOMPARE(nebulor::FullScreenSceneFrame(screen), (TwipsRect{0, 0, 12000, 9000}));
    }

    void rateCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("caption");
        // Captions put two spaces on each side of "=" and before "ms".
        QTest::newRow("base, start-up")
            << nebulor::kBaseRateName << 100 << QStringLiteral("Base refresh rate  =  100  ms");
        QTest::newRow("level 1, start-up") << nebulor::kLevel1RateName << 100
                                           << QStringLiteral("Level 1 refresh rate  =  100  ms");
        QTest::newRow("zero") << nebulor::kBaseRateName << 0
                              << QStringLiteral("Base refresh rate  =  0  ms");
        QTest::newRow("largest, no group separator")
            << nebulor::kLevel1RateName << 65535
            << QStringLiteral("Level 1 refresh rate  =  65535  ms");
    }
    void rateCaptions() {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(QString, caption);
        QCOMPARE(nebulor::RateCaption(name, interval), caption);
    }
};

// QTEST_APPLESS_MAIN runs without an application object, since these checks create no widget.
QTEST_APPLESS_MAIN(LayoutTest)
#include "layout_test.moc"
