// The program on a real X server under a real window manager (run-x11-lane starts
// both): which monitor the window covers, what keeps it out of task bars, the
// exact titles, the dialog's outer edges, and a new layout when a monitor goes.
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

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "the lane runs on the xcb platform only");
        QVERIFY2(x_.connected(), "no X server on $DISPLAY");
        QVERIFY(QGuiApplication::primaryScreen() != nullptr);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kRightPrimary);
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
        QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), kRightPrimary, kWaitMs);
        QCOMPARE(x_.clientRect(Id(w_.get())), kRightPrimary);
        const QStringList states = x_.states(Id(w_.get()));
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                  "_NET_WM_STATE_FULLSCREEN"}) {
            QVERIFY2(states.contains(QLatin1String(state)), state);
        }
        QCOMPARE(x_.title(Id(w_.get())), QStringLiteral("The Nebulor"));
    }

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
            // Framed by the manager: the outer rectangle holds the client's.
            QTRY_VERIFY_WITH_TIMEOUT(x_.outerRect(id).height() > x_.clientRect(id).height(),
                                     kWaitMs);
            const QRect outer = x_.outerRect(id);
            const QRect client = x_.clientRect(id);
            QCOMPARE(client.size(), QSize(Px(10080.0, dpi), Px(4125.0, dpi)));
            QVERIFY2(Near(outer.bottom() + 1, origin.y() + Px(w_->sceneFrameHeight(), dpi)),
                     qPrintable(QString::number(outer.bottom())));
            QVERIFY2(Near(outer.right() + 1, origin.x() + Px(screen.Width - 200.0, dpi)),
                     qPrintable(QString::number(outer.right())));
            QVERIFY(outer.bottom() < buttonsTop);
            QCOMPARE(x_.title(id), QStringLiteral("Set Data"));
            QVERIFY(x_.stackedAbove(id, Id(w_.get())));

            auto* minMax = d->findChild<QPushButton*>(QStringLiteral("cmdMinMax"));
            QVERIFY(minMax);
            minMax->click();
            const QSize shrunk(Px(1980.0, dpi), Px(1230.0, dpi));
            const int shrunkTop = origin.y() + Px(screen.Height - 2000.0, dpi);
            QTRY_VERIFY_WITH_TIMEOUT(x_.outerRect(id).size() == shrunk &&
                                         x_.clientRect(id).height() < shrunk.height() &&
                                         Near(x_.outerRect(id).top(), shrunkTop),
                                     kWaitMs);
            minMax->click();
            // The manager may move the frame and resize the client in separate steps.
            QTRY_VERIFY2_WITH_TIMEOUT(
                x_.outerRect(id) == outer && x_.clientRect(id) == client,
                qPrintable(Describe(x_.outerRect(id)) + " in " + Describe(x_.clientRect(id))),
                kWaitMs);
            checked = true;
        }));
        QVERIFY(checked);
    }

    // Pause loads the dialog hidden; shown later, it must still come up at the place
    // its load gave it, not where the manager puts a window that names none. The
    // manager's events for the hidden window are let in first: they once put the
    // widget back where its native window was.
    void dialogLoadedHiddenShowsAtItsLoadPlace() {
        const double dpi = w_->logicalDpi();
        const QPoint origin = w_->screenOrigin();
        const nebulor::TwipsSize screen = w_->screenTwips();
        w_->cmdPause_Nebulor()->click();
        QVERIFY(w_->settingsDialog() != nullptr);
        QTest::qWait(300);
        bool checked = false;
        QVERIFY(WhileSetDataShown(*w_, [&](frmSet_Refresh_Data* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const xcb_window_t id = Id(d);
            QTRY_VERIFY2_WITH_TIMEOUT(
                Near(x_.outerRect(id).bottom() + 1, origin.y() + Px(w_->sceneFrameHeight(), dpi)) &&
                    Near(x_.outerRect(id).right() + 1, origin.x() + Px(screen.Width - 200.0, dpi)),
                qPrintable(Describe(x_.outerRect(id))), kWaitMs);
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

    // The primary monitor unplugged: the window lays itself out on the one left,
    // H and W follow its frame, and the model and timers carry on. Plugged in
    // again as the primary, it comes back.
    void newLayoutWhenPrimaryMonitorGoes() {
        w_->cmdPause_Nebulor()->click();  // paused, so the model must stay as it is
        const nebulor::UniverseState before = w_->universe();
        QVERIFY(RunXrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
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

        QVERIFY(RunXrandr({QStringLiteral("--setmonitor"), QStringLiteral("*R"),
                           QStringLiteral("1920/508x1080/286+1280+0"), QStringLiteral("none")}));
        QTRY_COMPARE_WITH_TIMEOUT(x_.outerRect(Id(w_.get())), kRightPrimary, kWaitMs);
        w_->cmdPause_Nebulor()->click();
        QVERIFY(w_->tmr0().isEnabled() && w_->tmr1().isEnabled());
    }

private:
    X11Server x_;
    std::unique_ptr<frmNebulor> w_;
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
