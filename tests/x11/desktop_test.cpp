// The program on a real X server under a real window manager (run-x11-lane starts
// both, and names the manager in NEBULOR_X11_WM): which monitor the window covers
// and that it stays over the panels, what keeps it out of task bars, the exact
// titles, the dialog's outer edges and modality, Min and Max, Escape as a user
// presses it, and a layout that fits the size the window was really given.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "settings_dialog/message_box.h"
#include "settings_dialog/settings_dialog.h"
#include "twips.h"
#include "while_set_data_shown.h"
#include "x11_server.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;

namespace {

// The monitors run-x11-lane sets up on its 3200x1080 screen.
const QRect kLeftMonitor(0, 0, 1280, 1024);
const QRect kRightPrimary(1280, 0, 1920, 1080);

constexpr int kWaitMs = 10000;

xcb_window_t Id(const QWidget* w) {
    return static_cast<xcb_window_t>(w->winId());
}

QString Wm() {
    return qEnvironmentVariable("NEBULOR_X11_WM", QStringLiteral("openbox"));
}

// mutter makes the output it manages the primary one, and Qt then takes the
// monitor that holds that output for the primary; elsewhere it is R, as set.
QRect Primary() {
    return Wm() == QLatin1String("mutter") ? kLeftMonitor : kRightPrimary;
}

// KWin and mutter give a full-screen window a whole RandR output; RandR monitors
// that split one are not theirs. The others cover the monitor the window asked for.
bool WmFillsOutput() {
    return Wm() == QLatin1String("kwin_x11") || Wm() == QLatin1String("mutter");
}

QRect Covered(const QRect& monitor) {
    return WmFillsOutput() ? QRect(0, 0, 3200, 1080) : monitor;
}

// i3 floats a dialog but reports no frame for it (no _NET_FRAME_EXTENTS), and
// puts its frame's corner where the client was asked to go; every other manager
// here reports its frame, so the outer edges go where the program means them to.
bool WmReportsFrame() {
    return Wm() != QLatin1String("i3");
}

bool RunXdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(kWaitMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

// A key pressed as a user would, to whichever window holds the focus.
bool PressKey(const char* key) {
    return RunXdotool({QStringLiteral("key"), QLatin1String(key)});
}

// A click as a user makes it, through the server, in the middle of `control`;
// where its window is comes from the server, not from what Qt was told.
bool ClickOn(const X11Server& x, const QWidget* control) {
    const QPoint at = x.clientRect(Id(control->window())).topLeft() +
                      control->mapTo(control->window(), control->rect().center());
    return RunXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                       QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                       QStringLiteral("1")});
}

int Px(double twips, double dpi) {
    return static_cast<int>(std::lround(nebulor::TwipsToPixels(twips, dpi)));
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Whether two pixel figures are the same but for the rounding of twips.
bool Near(int a, int b) {
    return std::abs(a - b) <= 1;
}

// What of the layout does not fit the size the window really has: every control
// inside it, the button row 100 twips from its right and bottom edges, the scene
// frame out to the row's right end and 100 twips above it. Empty when it fits.
QString LayoutMisfit(const frmNebulor& w) {
    const double dpi = w.logicalDpi();
    for (const QWidget* child : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !w.rect().contains(child->geometry())) {
            return child->objectName() + " out of the window: " + Describe(child->geometry());
        }
    }
    const QRect row = w.cmdFullScreen()->geometry();
    const QRect frame = w.fraNebulor()->geometry();
    const QString where =
        " in " + Describe(w.rect()) + ": row " + Describe(row) + ", frame " + Describe(frame);
    if (!Near(w.width() - (row.right() + 1), Px(100.0, dpi))) return "row's right margin" + where;
    if (!Near(w.height() - (row.bottom() + 1), Px(100.0, dpi)))
        return "row's bottom margin" + where;
    if (!Near(frame.right(), row.right())) return "frame's right edge" + where;
    if (!Near(row.top() - (frame.bottom() + 1), Px(100.0, dpi)))
        return "frame's bottom edge" + where;
    return {};
}

// Every star where it was, as visible as it was.
bool SameStars(const nebulor::UniverseState& a, const nebulor::UniverseState& b) {
    for (int c = 0; c < nebulor::kClassCount; ++c) {
        for (int i = 0; i < nebulor::kStarsPerClass; ++i) {
            for (const auto level :
                 {&nebulor::UniverseState::shpStar0, &nebulor::UniverseState::shpStar1}) {
                const nebulor::Star& s = (a.*level)[c][i];
                const nebulor::Star& t = (b.*level)[c][i];
                if (s.Visible != t.Visible || s.Top != t.Top || s.Left != t.Left) return false;
            }
        }
    }
    return true;
}

bool RunXrandr(const QStringList& arguments) {
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), arguments);
    return xrandr.waitForFinished(kWaitMs) && xrandr.exitStatus() == QProcess::NormalExit &&
           xrandr.exitCode() == 0;
}

// R back as run-x11-lane made it, and primary.
bool RestoreRightMonitor() {
    return RunXrandr({QStringLiteral("--setmonitor"), QStringLiteral("*R"),
                      QStringLiteral("1920/508x1080/286+1280+0"), QStringLiteral("none")});
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "the lane runs on the xcb platform only");
        QVERIFY2(x_.connected(), "no X server on $DISPLAY");
        QVERIFY(QGuiApplication::primaryScreen() != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), Primary(), kWaitMs);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        w_ = std::make_unique<frmNebulor>();
        w_->setExitHandler([] {});
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }

    void cleanupTestCase() { w_.reset(); }

    // Over the whole primary monitor, not the one at the origin; listed by no
    // task bar or pager and lifted over panels, with its exact title.
    void coversPrimaryMonitorOutOfTaskBar() {
        const QRect covered = Covered(Primary());
        QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), covered, kWaitMs);
        QCOMPARE(x_.clientRect(Id(w_.get())), covered);
        QTRY_VERIFY2_WITH_TIMEOUT(x_.windowsOver(Id(w_.get()), {}).isEmpty(),
                                  qPrintable(x_.windowsOver(Id(w_.get()), {}).join(", ")), kWaitMs);
        const QStringList states = x_.states(Id(w_.get()));
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                  "_NET_WM_STATE_FULLSCREEN"}) {
            QVERIFY2(states.contains(QLatin1String(state)), state);
        }
        QCOMPARE(x_.title(Id(w_.get())), QStringLiteral("The Nebulor"));
    }

    // Laid out for the size the manager really gave, whatever was asked.
    void layoutFitsRealSize() { WaitForLayoutOfRealSize(); }

    // The outer frame, title bar included, is what load and Min/Max place: the
    // lower edge level with the scene frame's, clear of the button row; the client
    // area keeps its designed size; the dialog stays above the full-screen window.
    void dialogOuterEdgesAndTitle() {
        const double dpi = w_->logicalDpi();
        const QPoint origin = w_->screenOrigin();
        const nebulor::TwipsSize screen = w_->screenTwips();
        const int buttonsTop = w_->cmdSet_Refresh_Data()->mapToGlobal(QPoint(0, 0)).y();
        bool checked = false;
        QVERIFY(WhileSetDataShown(*w_, [&](frmSet_Refresh_Data* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const xcb_window_t id = Id(d);
            // Framed by the manager (the outer rectangle holds the client's) and
            // at its load place, once the manager has done with its moves.
            QTRY_VERIFY2_WITH_TIMEOUT(
                x_.outerRect(id).height() > x_.clientRect(id).height() &&
                    LoadPlaceMisfit(x_.outerRect(id), x_.clientRect(id).size()).isEmpty(),
                qPrintable(LoadPlaceMisfit(x_.outerRect(id), x_.clientRect(id).size())), kWaitMs);
            const QRect outer = x_.outerRect(id);
            const QRect client = x_.clientRect(id);
            QCOMPARE(client.size(), QSize(Px(10080.0, dpi), Px(4125.0, dpi)));
            // Where the manager tells no frame, its title bar lies below the place.
            if (WmReportsFrame()) QVERIFY(outer.bottom() < buttonsTop);
            QCOMPARE(x_.title(id), QStringLiteral("Set Data"));
            QTRY_VERIFY_WITH_TIMEOUT(x_.stackedAbove(id, Id(w_.get())), kWaitMs);
            QVERIFY(x_.states(id).contains(QStringLiteral("_NET_WM_STATE_MODAL")));
            // No task bar lists it, as none lists the window it belongs to.
            QVERIFY(x_.states(id).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
            QVERIFY(!x_.states(id).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));
            // The window the dialog belongs to still covers its monitor; i3 instead
            // ends full screen when it gives the focus to a dialog of the window,
            // which is then laid out for the size i3 tiles it to.
            if (Wm() == QLatin1String("i3")) {
                WaitForLayoutOfRealSize();
                if (QTest::currentTestFailed()) return;
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), Covered(Primary()), kWaitMs);
            }
            // The window the dialog belongs to stays over the panels while it is active.
            QTRY_VERIFY2_WITH_TIMEOUT(x_.windowsOver(Id(w_.get()), {id}).isEmpty(),
                                      qPrintable(x_.windowsOver(Id(w_.get()), {id}).join(", ")),
                                      kWaitMs);

            auto* minMax = d->findChild<QPushButton*>(QStringLiteral("cmdMinMax"));
            QVERIFY(minMax);
            // Clicked as a user clicks it, so the manager sees the focus and the press;
            // again if the click fell while the manager was still moving the dialog
            // (i3 lays its window out anew as it ends full screen).
            const auto clickUntil = [&](const QString& caption) {
                for (int attempt = 0; attempt < 3 && minMax->text() != caption; ++attempt) {
                    if (!ClickOn(x_, minMax)) return false;
                    if (QTest::qWaitFor([&] { return minMax->text() == caption; }, 3000)) break;
                }
                return minMax->text() == caption;
            };
            const QRect outerBeforeMin = x_.outerRect(id);
            QVERIFY(clickUntil(QStringLiteral("&Max")));
            const QSize shrunk(Px(1980.0, dpi), Px(1230.0, dpi));
            const int shrunkTop = origin.y() + Px(screen.Height - 2000.0, dpi);
            // i3 floats the shrunk dialog where it sees fit, and where it has not
            // yet told Qt its frame, only the client area takes the designed size.
            QTRY_VERIFY2_WITH_TIMEOUT(
                WmReportsFrame()
                    ? x_.outerRect(id).size() == shrunk &&
                          x_.clientRect(id).height() < shrunk.height() &&
                          Near(x_.outerRect(id).top(), shrunkTop)
                    : x_.outerRect(id).size() == shrunk || x_.clientRect(id).size() == shrunk,
                qPrintable(Describe(x_.outerRect(id)) + " in " + Describe(x_.clientRect(id))),
                kWaitMs);
            QVERIFY(clickUntil(QStringLiteral("&Min")));
            // The manager may move the frame and resize the client in separate steps.
            // Under i3 the dialog comes back where it was, or, where i3 has meanwhile
            // told Qt its frame or ended full screen, at its load place as it now is.
            QTRY_VERIFY2_WITH_TIMEOUT(
                WmReportsFrame() ? x_.outerRect(id) == outer && x_.clientRect(id) == client
                                 : x_.clientRect(id).size() == client.size() &&
                                       (x_.outerRect(id) == outerBeforeMin ||
                                        LoadPlaceMisfit(x_.outerRect(id), client.size()).isEmpty()),
                qPrintable(Describe(x_.outerRect(id)) + " in " + Describe(x_.clientRect(id))),
                kWaitMs);
            checked = true;
        }));
        QVERIFY(checked);
    }

    // Pause loads the dialog hidden; shown later, it must still come up at the place
    // its load gave it, not where the manager puts a window that names none. The
    // manager's events for the hidden window are let in first, since they can put
    // the widget back where its native window is.
    void dialogLoadedHiddenShowsAtItsLoadPlace() {
        w_->cmdPause_Nebulor()->click();
        QVERIFY(w_->settingsDialog() != nullptr);
        QTest::qWait(300);
        bool checked = false;
        QVERIFY(WhileSetDataShown(*w_, [&](frmSet_Refresh_Data* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const xcb_window_t id = Id(d);
            QTRY_VERIFY2_WITH_TIMEOUT(
                LoadPlaceMisfit(x_.outerRect(id), x_.clientRect(id).size()).isEmpty(),
                qPrintable(LoadPlaceMisfit(x_.outerRect(id), x_.clientRect(id).size())), kWaitMs);
            checked = true;
        }));
        QVERIFY(checked);
        w_->cmdPause_Nebulor()->click();  // running again, as the next case expects
        QVERIFY(w_->tmr0().isEnabled() && w_->tmr1().isEnabled());
    }

    // The real box for a refused base refresh rate: the date and time, nothing
    // more, and shown above the full-screen window.
    void messageBoxTitle() {
        QString title;
        bool above = false;
        QString expectedBefore;
        QString expectedAfter;
        QVERIFY(WhileSetDataShown(*w_, [&](frmSet_Refresh_Data* d) {
            // The box is closed once the server names and stacks it, or at the
            // deadline, so a failure cannot leave it waiting for a person.
            QDeadlineTimer deadline(kWaitMs);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr || !box->isVisible()) return;
                title = x_.title(Id(box));
                above = x_.stackedAbove(Id(box), Id(w_.get()));
                if ((title.isEmpty() || !above) && !deadline.hasExpired()) return;
                box->button(QMessageBox::Ok)->click();
            });
            poll.start(20);
            auto* field = d->findChild<QLineEdit*>(QStringLiteral("txtBase_Refresh_Rate"));
            QVERIFY(field);
            expectedBefore = nebulor::DateAndTimeTitle();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Backspace);  // the whole text was selected
            expectedAfter = nebulor::DateAndTimeTitle();
        }));
        QVERIFY2(title == expectedBefore || title == expectedAfter, qPrintable(title));
        QVERIFY(above);
    }

    // Escape pressed as a user presses it: in the dialog it runs Cancel Changes, so
    // the dialog goes; then the main window has the keyboard, and Escape there ends
    // the program.
    void escapeClosesDialogThenEndsProgram() {
        bool ended = false;
        w_->setExitHandler([&ended] { ended = true; });
        bool closed = false;
        QVERIFY(WhileSetDataShown(*w_, [&](frmSet_Refresh_Data* d) {
            QPointer<frmSet_Refresh_Data> dialog(d);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == d && x_.inputFocus() == Id(d),
                                     kWaitMs);
            QVERIFY(PressKey("Escape"));
            QTRY_VERIFY_WITH_TIMEOUT(!dialog || dialog->isUnloaded(), kWaitMs);
            closed = true;
        }));
        QVERIFY(closed);
        QVERIFY(!ended);
        // Full screen again, over its whole monitor, wherever the dialog left it.
        QTRY_VERIFY_WITH_TIMEOUT(
            x_.states(Id(w_.get())).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) &&
                x_.outerRect(Id(w_.get())) == Covered(Primary()),
            kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            QApplication::activeWindow() == w_.get() && x_.inputFocus() == Id(w_.get()), kWaitMs);
        QVERIFY(PressKey("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(ended, kWaitMs);
        w_->setExitHandler([] {});
    }

    // The primary monitor unplugged: the window lays itself out on the one left,
    // H and W follow its frame, and the model and timers carry on. Plugged in
    // again as the primary, it comes back.
    void newLayoutWhenPrimaryMonitorGoes() {
        w_->cmdPause_Nebulor()->click();  // paused, so the model must stay as it is
        const nebulor::UniverseState before = w_->universe();
        QVERIFY(RunXrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
        if (WmFillsOutput() || Wm() == QLatin1String("icewm")) {
            // These keep a full-screen window on the whole output whatever monitors
            // it holds: the window lays itself out for that size again.
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), kLeftMonitor,
                                      kWaitMs);
            WaitForLayoutOfRealSize();
            if (QTest::currentTestFailed()) return;
            QVERIFY(SameStars(w_->universe(), before));
            QVERIFY(RestoreRightMonitor());
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), Primary(),
                                      kWaitMs);
            WaitForLayoutOfRealSize();
            if (QTest::currentTestFailed()) return;
            w_->cmdPause_Nebulor()->click();
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), kLeftMonitor, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(w_->screenOrigin(), kLeftMonitor.topLeft(), kWaitMs);
        const double dpi = w_->logicalDpi();
        QCOMPARE(w_->screenTwips().Width, nebulor::PixelsToTwips(kLeftMonitor.width(), dpi));
        const nebulor::UniverseState& after = w_->universe();
        QCOMPARE(after.H, float(w_->sceneFrame().Height - 250.0));
        QCOMPARE(after.W, float(w_->sceneFrame().Width - 250.0));
        QVERIFY(after.H != before.H);
        QVERIFY(SameStars(after, before));
        QVERIFY(!w_->tmr0().isEnabled() && !w_->tmr1().isEnabled());
        QCOMPARE(w_->fraNebulor()->geometry().bottom() + 1,
                 Px(w_->sceneFrame().Top + w_->sceneFrame().Height, dpi));

        QVERIFY(RestoreRightMonitor());
        if (Wm() == QLatin1String("i3")) {
            // i3 leaves the window on the workspace it moved to L with: laid out
            // for the size it has there.
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), kRightPrimary,
                                      kWaitMs);
            WaitForLayoutOfRealSize();
            if (QTest::currentTestFailed()) return;
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), kRightPrimary, kWaitMs);
        }
        w_->cmdPause_Nebulor()->click();
        QVERIFY(w_->tmr0().isEnabled() && w_->tmr1().isEnabled());
    }

private:
    // Waits until Qt knows the size the server gives the window and the layout fits it.
    void WaitForLayoutOfRealSize() {
        QTRY_VERIFY2_WITH_TIMEOUT(
            w_->size() == x_.clientRect(Id(w_.get())).size() && LayoutMisfit(*w_).isEmpty(),
            qPrintable(Describe(w_->geometry()) + " on the server " +
                       Describe(x_.clientRect(Id(w_.get()))) + ": " + LayoutMisfit(*w_)),
            kWaitMs);
    }

    // How far the dialog's outer edges are from where its load puts them: the lower
    // edge level with the scene frame's, the right edge 200 twips in from the screen's.
    // i3 tells Qt its frame only once the dialog is up (through the window tree):
    // until then the frame's corner goes where the client was asked to go.
    QString LoadPlaceMisfit(const QRect& outer, const QSize& client) const {
        const double dpi = w_->logicalDpi();
        const QPoint origin = w_->screenOrigin();
        const int bottom = origin.y() + Px(w_->sceneFrameHeight(), dpi);
        const int right = origin.x() + Px(w_->screenTwips().Width - 200.0, dpi);
        const bool edgesFit = Near(outer.bottom() + 1, bottom) && Near(outer.right() + 1, right);
        const bool cornerFits = Near(outer.top(), bottom - client.height()) &&
                                Near(outer.left(), right - client.width());
        const bool fits = WmReportsFrame() ? edgesFit : edgesFit || cornerFits;
        return fits ? QString()
                    : QStringLiteral("outer %1, meant to end at x %2, y %3")
                          .arg(Describe(outer))
                          .arg(right)
                          .arg(bottom);
    }

    X11Server x_;
    std::unique_ptr<frmNebulor> w_;
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
