// The main window given another size than it asked for, as a tiling window
// manager, a panel that will not yield or an output wider than the monitor give
// it: the controls follow the size the window really has, and at the size asked
// for the layout is exactly the one of the screen's twips.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "main_window/main_window.h"
#include "main_window/main_window_layout.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "settings_dialog/settings_dialog.h"
#include "star_places.h"
#include "twips_rect_printing.h"
#include "while_set_data_shown.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;
using nebulor::PixelsToTwips;
using nebulor::TwipsRect;
using nebulor::TwipsSize;

namespace {

// A gap between two pixel edges is `twips` but for the rounding of each edge.
bool GapIs(int pixels, double twips, double dpi) {
    return std::abs(pixels - nebulor::TwipsToPixels(twips, dpi)) <= 1.0;
}

// The edge after the last pixel, as twips are laid out.
int RightEdge(const QRect& r) {
    return r.x() + r.width();
}
int BottomEdge(const QRect& r) {
    return r.y() + r.height();
}

TwipsSize SizeTwips(QSize pixels, double dpi) {
    return {PixelsToTwips(pixels.width(), dpi), PixelsToTwips(pixels.height(), dpi)};
}

QList<QWidget*> Controls(const frmNebulor& w) {
    QList<QWidget*> controls;
    for (QWidget* child : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) controls.append(child);
    }
    return controls;
}

QList<QPushButton*> ButtonRow(const frmNebulor& w) {
    return {w.cmdSet_Refresh_Data(), w.cmdExit(), w.cmdPause_Nebulor(), w.cmdFullScreen()};
}

// Every control inside the window, the button row 100 twips from its right and
// bottom edges, the frame in its normal place filling the rest to 100 twips of
// the edges and of the buttons, and H and W following the frame.
void CheckNormalLayoutFor(const frmNebulor& w, QSize size) {
    const double dpi = w.logicalDpi();
    const TwipsSize real = SizeTwips(size, dpi);
    for (QWidget* control : Controls(w)) {
        QVERIFY2(w.rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    const QRect full = w.cmdFullScreen()->geometry();
    QVERIFY2(GapIs(size.width() - RightEdge(full), 100.0, dpi),
             qPrintable(QString::number(full.x())));
    QVERIFY2(GapIs(size.height() - BottomEdge(full), 100.0, dpi),
             qPrintable(QString::number(full.y())));
    for (QPushButton* b : ButtonRow(w)) QCOMPARE(b->geometry().top(), full.top());

    const QRect frame = w.fraNebulor()->geometry();
    QVERIFY(GapIs(frame.left(), 100.0, dpi) && GapIs(frame.top(), 100.0, dpi));
    QCOMPARE(RightEdge(frame), RightEdge(full));
    QVERIFY2(GapIs(full.top() - BottomEdge(frame), 100.0, dpi),
             qPrintable(QString::number(BottomEdge(frame))));
    QCOMPARE(w.sceneFrame(), (TwipsRect{100.0, 100.0, real.Width - 200.0, real.Height - 795.0}));
    QCOMPARE(w.universe().H, static_cast<float>(real.Height - 795.0 - 250.0));
    QCOMPARE(w.universe().W, static_cast<float>(real.Width - 200.0 - 250.0));
}

// The window at the size it asked for shows exactly the layout of the screen's
// twips, the frame where the full-screen switch left it.
void CheckScreenLayout(const frmNebulor& w, bool fullScreen) {
    const double dpi = w.logicalDpi();
    const TwipsSize screen = nebulor::ScreenSizeTwips(*w.screen());
    const nebulor::MainWindowLayout l = nebulor::LayOutMainWindow(screen);
    const auto px = [dpi](const TwipsRect& r) { return nebulor::TwipsToPixelRect(r, dpi); };
    QCOMPARE(w.geometry(), px(l.frmNebulor).translated(w.screen()->geometry().topLeft()));
    QCOMPARE(w.cmdFullScreen()->geometry(), px(l.cmdFullScreen));
    QCOMPARE(w.cmdPause_Nebulor()->geometry(), px(l.cmdPause_Nebulor));
    QCOMPARE(w.cmdExit()->geometry(), px(l.cmdExit));
    QCOMPARE(w.cmdSet_Refresh_Data()->geometry(), px(l.cmdSet_Refresh_Data));
    QCOMPARE(w.lblInterval()->geometry(), px(l.lblInterval));
    QCOMPARE(w.lblIntervalL1()->geometry(), px(l.lblIntervalL1));
    const TwipsRect frame = fullScreen ? nebulor::FullScreenSceneFrame(screen) : l.fraNebulor;
    QCOMPARE(w.sceneFrame(), frame);
    QCOMPARE(w.fraNebulor()->geometry(), px(frame));
    QCOMPARE(w.universe().H, static_cast<float>(frame.Height - 250.0));
    QCOMPARE(w.universe().W, static_cast<float>(frame.Width - 250.0));
    QCOMPARE(w.screenTwips().Width, screen.Width);
    QCOMPARE(w.screenTwips().Height, screen.Height);
    QCOMPARE(w.screenOrigin(), w.screen()->geometry().topLeft());
}

// What window managers give instead of the primary screen the window asks for.
void GivenGeometries() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QTest::addColumn<QRect>("given");
    QTest::newRow("wide output") << QRect(0, 0, 3200, 1080);
    QTest::newRow("larger, moved") << QRect(40, 30, 1000, 900);
    QTest::newRow("narrower") << QRect(0, 0, screen.width() * 4 / 5, screen.height());
    QTest::newRow("shorter") << QRect(0, 0, screen.width(), screen.height() * 3 / 4);
}

}  // namespace

class MainWindowRealSizeTest : public QObject {
    Q_OBJECT

private slots:
    // Laid out for the size it has, in the normal layout and in full screen, with
    // the model and the timers carrying on; at the size asked for again, exactly
    // the screen's layout.
    void layoutFollowsTheGivenSize_data() { GivenGeometries(); }
    void layoutFollowsTheGivenSize() {
        QFETCH(QRect, given);
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect asked = w.geometry();
        QVERIFY(given.size() != asked.size());
        for (int i = 0; i < 3; ++i) w.tmr0_Timer();
        const QList<StarPlace> stars = StarPlaces(w.universe());

        w.setGeometry(given);  // as the window manager would
        QCOMPARE(w.geometry(), given);
        CheckNormalLayoutFor(w, given.size());
        if (QTest::currentTestFailed()) return;
        QVERIFY(StarPlaces(w.universe()) == stars);
        QVERIFY(w.tmr0().isRunning() && w.tmr1().isRunning());

        w.cmdFullScreen()->click();
        const TwipsSize real = SizeTwips(given.size(), w.logicalDpi());
        QCOMPARE(w.fraNebulor()->geometry(), w.rect());
        QCOMPARE(w.sceneFrame(), (TwipsRect{0.0, 0.0, real.Width, real.Height}));
        QCOMPARE(w.universe().H, static_cast<float>(real.Height - 250.0));
        QCOMPARE(w.universe().W, static_cast<float>(real.Width - 250.0));
        for (QPushButton* b : ButtonRow(w)) {
            QCOMPARE(w.childAt(b->geometry().center()), b);
        }

        // Back at the size asked for, still in full screen, and then normal again.
        w.setGeometry(asked);
        CheckScreenLayout(w, true);
        if (QTest::currentTestFailed()) return;
        w.cmdFullScreen()->click();
        CheckScreenLayout(w, false);
        if (QTest::currentTestFailed()) return;

        // Full screen taken at the size asked for follows a new size too.
        w.cmdFullScreen()->click();
        w.setGeometry(given);
        QCOMPARE(w.fraNebulor()->geometry(), w.rect());
        w.cmdFullScreen()->click();
        CheckNormalLayoutFor(w, given.size());
    }

    // An open dialog goes to its load place for the window as it is: 200 twips in
    // from the window's right edge, its lower edge at the frame's height below
    // the window's top, and with the window when it moves; and back to the
    // screen's load place at the size asked for.
    void dialogLoadPlaceFollowsTheGivenSize_data() { GivenGeometries(); }
    void dialogLoadPlaceFollowsTheGivenSize() {
        QFETCH(QRect, given);
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect asked = w.geometry();
        const double dpi = w.logicalDpi();
        QRect atLoad;
        QRect whenGiven;
        QRect afterMove;
        QRect whenAskedAgain;
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            atLoad = d->frameGeometry();
            w.setGeometry(given);
            whenGiven = d->frameGeometry();
            // A manager may move the window on its own once it has resized it.
            w.move(w.pos() + QPoint(20, 10));
            afterMove = d->frameGeometry();
            w.setGeometry(asked);
            whenAskedAgain = d->frameGeometry();
            d->reject();
        }));
        const double frameHeight = SizeTwips(given.size(), dpi).Height - 795.0;
        QVERIFY2(GapIs(RightEdge(given) - RightEdge(whenGiven), 200.0, dpi),
                 qPrintable(QString::number(RightEdge(whenGiven))));
        QVERIFY2(GapIs(BottomEdge(whenGiven) - given.top(), frameHeight, dpi),
                 qPrintable(QString::number(BottomEdge(whenGiven))));
        QCOMPARE(whenGiven.size(), atLoad.size());
        QCOMPARE(afterMove, whenGiven.translated(20, 10));
        QCOMPARE(whenAskedAgain, atLoad);
    }
};

QTEST_MAIN(MainWindowRealSizeTest)
#include "main_window_real_size_test.moc"
