// The scene repaints only what changed, and what it shows after a run of partial
// repaints is exactly what a full repaint of the same state shows.
#include <QCheckBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cstdint>
#include <random>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "paint_recorder.h"
#include "random_source.h"
#include "settings_dialog/settings_dialog.h"

using nebulor::frmNebulor;
using nebulor::SceneCanvas;
using nebulor::UniverseState;

namespace {

struct Settings {
    float magnification;
    float attract;
    float rotate;
    float power;
    std::int16_t decay;
    std::int16_t startAtCentroid;
};

// Start-up, then the corners: crowds that never decay, stars spiralling out to the
// float range's end, everything on one point, a negative band, everything dying.
const Settings kSettings[] = {
    {1.25F, 0.1F, 0.1F, 0.01F, 3, nebulor::kOn},
    {3.0F, 0.5F, -0.3F, 1.0F, 1, nebulor::kOff},
    {1.0e30F, 1.0e20F, 2.0F, 1.0e30F, -32768, nebulor::kOn},
    {0.0F, 0.0F, 0.0F, 0.0F, 0, nebulor::kOn},
    {-2.0F, -1.0F, 2.0F, -5.0F, 2, nebulor::kOff},
    {1.25F, 0.3F, 0.05F, 0.2F, 32767, nebulor::kOn},
};

void Apply(UniverseState& state, const Settings& s) {
    state.Magnification = s.magnification;
    state.Attract = s.attract;
    state.Rotate = s.rotate;
    for (float& power : state.Pwr0) power = s.power;
    state.L1_DecayFactor = s.decay;
    state.L1_Start_At_L0_CM = s.startAtCentroid;
}

void StopTimers(frmNebulor& w) {
    w.tmr0().setEnabled(false);
    w.tmr1().setEnabled(false);
}

// Switches "Hide L0 transients" the way the user does: the box and Apply.
void ToggleLevel0Hidden(frmNebulor& w) {
    nebulor::frmSet_Refresh_Data dialog(w, &w);
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chkL0_Hidden"));
    box->setChecked(!box->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdApply"))->click();
    StopTimers(w);  // Apply resumes them; this test drives the state itself
}

}  // namespace

class SceneRepaintTest : public QObject {
    Q_OBJECT

    // The window on screen with its timers stopped: the test drives the state.
    static bool ShowStopped(frmNebulor& w) {
        StopTimers(w);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

    // Waits until every change has been painted and Qt has nothing left to paint.
    static bool Settle(SceneCanvas& canvas) {
        const bool settled = QTest::qWaitFor(
            [&] { return !canvas.pacer().isPending() && canvas.unpaintedChanges().isEmpty(); },
            5000);
        QCoreApplication::processEvents();
        return settled;
    }

    // The frame as the window's backing store holds it.
    static QImage Shown(frmNebulor& w) {
        const QRect g = w.fraNebulor()->geometry();
        return w.screen()
            ->grabWindow(w.winId(), g.x(), g.y(), g.width(), g.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // What the partial repaints left on screen against a full repaint, made the
    // same way into the same backing store, of the same state.
    static QString CompareWithFullRepaint(frmNebulor& w) {
        const QImage shown = Shown(w);
        w.fraNebulor()->repaint();
        const QImage full = Shown(w);
        if (shown.size() != full.size()) return QStringLiteral("sizes differ");
        int differing = 0;
        QPoint first;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (shown.pixel(x, y) == full.pixel(x, y)) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        if (differing == 0) return QString();
        return QStringLiteral("%1 pixels differ, the first at (%2, %3)")
            .arg(differing)
            .arg(first.x())
            .arg(first.y());
    }

private slots:
    // Random runs of ticks and steps between paints, with the settings, "Hide L0
    // transients" and full screen switched now and then; after every paint the
    // frame on screen must equal a full repaint pixel for pixel.
    void partialRepaintsEqualAFullRepaint() {
        frmNebulor w;
        QVERIFY(ShowStopped(w));
        SceneCanvas& canvas = *w.fraNebulor();
        PaintRecorder recorder(&canvas);
        UniverseState& state = w.universe();
        std::uint64_t now = 0;
        nebulor::ClockSeededRandom random([&now] { return ++now; });
        std::mt19937 script(20261213);

        int partial = 0;
        for (int round = 0; round < 120; ++round) {
            const unsigned action = script() % 20;
            if (action == 0) {
                w.cmdFullScreen_Click();
            } else if (action == 1) {
                ToggleLevel0Hidden(w);
            } else if (action == 2) {
                Apply(state, kSettings[script() % std::size(kSettings)]);
            } else {
                for (unsigned n = script() % 4; n-- > 0;) nebulor::BaseTick(state, random);
                for (unsigned n = script() % 4; n-- > 0;) nebulor::Level1Step(state);
            }
            recorder.regions.clear();
            w.sceneChanged();
            QVERIFY(Settle(canvas));
            for (const QRegion& region : recorder.regions) {
                partial += (QRegion(canvas.rect()) - region).isEmpty() ? 0 : 1;
            }
            const QString difference = CompareWithFullRepaint(w);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("round %1 (action %2): %3")
                                                          .arg(round)
                                                          .arg(action)
                                                          .arg(difference)));
        }
        QVERIFY2(partial > 0, "every paint covered the whole frame");
    }

    // A change nobody can see paints nothing; a star that moves repaints around its
    // old and new place and nowhere else; a star that vanishes is cleared.
    void repaintCoversOnlyWhatChanged() {
        frmNebulor w;
        QVERIFY(ShowStopped(w));
        SceneCanvas& canvas = *w.fraNebulor();
        UniverseState& state = w.universe();
        nebulor::Star& star = state.shpStar1[nebulor::C][4];
        star.Visible = true;
        star.Left = 3000.0F;
        star.Top = 2000.0F;
        w.sceneChanged();
        QVERIFY(Settle(canvas));
        PaintRecorder recorder(&canvas);

        // Alive Level 0 stars in the background colour, as at start-up.
        state.shpStar0[nebulor::A][2].Visible = true;
        state.shpStar0[nebulor::A][2].Left = 1500.0F;
        w.sceneChanged();
        QVERIFY(Settle(canvas));
        QCOMPARE(recorder.regions.size(), 0);

        // Antialiasing and the canvas's rounding of what it repaints out to whole
        // blocks of 32 pixels: still far less than the frame.
        constexpr int kSlack = 34;
        const auto bounds = [&] {
            const double dpi = canvas.logicalDpi();
            return QRectF(nebulor::TwipsToPixels(star.Left, dpi),
                          nebulor::TwipsToPixels(star.Top, dpi),
                          nebulor::TwipsToPixels(star.Width, dpi),
                          nebulor::TwipsToPixels(star.Height, dpi))
                .toAlignedRect()
                .adjusted(-kSlack, -kSlack, kSlack, kSlack);
        };
        const QRect before = bounds();
        star.Left += 400.0F;
        const QRect after = bounds();
        w.sceneChanged();
        QVERIFY(Settle(canvas));
        QVERIFY(!recorder.regions.isEmpty());
        for (const QRegion& region : recorder.regions) {
            QVERIFY((region - QRegion(before) - QRegion(after)).isEmpty());
            QVERIFY(region.intersects(before) && region.intersects(after));
        }

        // A grab in between paints into an image, not onto the screen: the change
        // is still owed to the screen.
        recorder.regions.clear();
        star.Visible = false;
        canvas.grab();
        w.sceneChanged();
        QVERIFY(Settle(canvas));
        QVERIFY(!recorder.regions.isEmpty());
        QVERIFY(CompareWithFullRepaint(w).isEmpty());
        const QImage full = canvas.grab().toImage();
        QCOMPARE(full.pixelColor(after.center()), canvas.background());
    }
};

QTEST_MAIN(SceneRepaintTest)
#include "scene_repaint_test.moc"
