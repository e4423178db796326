// The program in a real Wayland session (run-wayland-lane starts mutter, with
// XWayland), driven by real keys and clicks that go through the compositor. By
// default the program takes the X11 display; there the test reads what the X
// server shows. With the wayland platform chosen, a click on the main window
// behind the dialog must not leave the keyboard unable to reach the dialog.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "main_window/main_window.h"
#include "platform_choice.h"
#include "remote_input.h"
#include "settings_dialog/settings_dialog.h"
#include "x11_server.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;

// How the main window is clicked behind the dialog: not at all, as a person clicks
// (the button held about a tenth of a second), or with the press and release sent
// together, as some touchpad taps come.
enum class Click { None, Person, Quick };
Q_DECLARE_METATYPE(Click)

namespace {

constexpr int kWaitMs = 10000;
constexpr int kClickHoldMs = 100;
constexpr int kReachMs = 500;
// The virtual monitor run-wayland-lane asks mutter for.
const QRect kMonitor(0, 0, 1920, 1080);

xcb_window_t Id(const QWidget* w) {
    return static_cast<xcb_window_t>(w->winId());
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // With both displays set and no platform chosen, the program's own choice is X11.
        QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("NEBULOR_LANE_PLATFORM"));
        QVERIFY2(input_.start(), qPrintable(input_.error()));
    }

    void mainWindowCoversTheMonitorUnderItsTitle() {
        if (!OnX11()) QSKIP("a Wayland client cannot read where the compositor put its window");
        X11Server x11;
        QVERIFY(x11.connected());
        frmNebulor w;
        w.ShowOnDesktop();
        QTRY_COMPARE_WITH_TIMEOUT(x11.clientRect(Id(&w)), kMonitor, kWaitMs);
        QCOMPARE(x11.title(Id(&w)), QStringLiteral("The Nebulor"));
    }

    void escapeClosesTheDialogThenEndsTheProgram_data() {
        QTest::addColumn<Click>("click");
        QTest::newRow("Escape at once") << Click::None;
        QTest::newRow("after a click on the main window") << Click::Person;
        QTest::newRow("after a quick click on the main window") << Click::Quick;
    }

    void escapeClosesTheDialogThenEndsTheProgram() {
        QFETCH(Click, click);
        frmNebulor w;
        int exits = 0;
        w.setExitHandler([&] { ++exits; });
        w.ShowOnDesktop();
        QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), kWaitMs);

        // Alt+R runs the dialog modally inside the event loop; the steps with the
        // dialog up run from there, once it is shown and has the focus.
        bool ran = false;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            QPointer<frmSet_Refresh_Data> d = w.settingsDialog();
            if (ran || !d || !d->isVisible() || !d->isActiveWindow()) return;
            ran = true;
            watch.stop();
            CloseWithEscape(w, *d, click);
            if (d && !d->isUnloaded()) d->reject();
        });
        watch.start();
        QVERIFY2(input_.keys({keysym::kAltL, keysym::kR}), qPrintable(input_.error()));
        QTRY_VERIFY2_WITH_TIMEOUT(ran, qPrintable(DescribeDialog(w.settingsDialog())), kWaitMs);
        if (QTest::currentTestFailed()) return;

        // The compositor gives the keyboard back to the main window once the dialog's
        // window is gone, not as soon as Qt has hidden it.
        QTRY_VERIFY_WITH_TIMEOUT(w.settingsDialog() == nullptr && w.isActiveWindow(), kWaitMs);
        QCOMPARE(exits, 0);
        QVERIFY2(input_.keys({keysym::kEscape}), qPrintable(input_.error()));
        QTRY_COMPARE_WITH_TIMEOUT(exits, 1, kWaitMs);
    }

private:
    static QString DescribeDialog(const frmSet_Refresh_Data* d) {
        if (d == nullptr) return QStringLiteral("Alt+R opened no dialog");
        return QStringLiteral("the dialog is %1 and %2")
            .arg(d->isVisible() ? "shown" : "hidden", d->isActiveWindow() ? "active" : "inactive");
    }

    // Clicks the top right corner of the scene, well away from the dialog, the button
    // held for `holdMs` (0: released at once). On Wayland, says whether the click
    // reached the main window: a compositor with no modal dialogs gives the clicked
    // window the focus. The compositor may still be acting on the activation the
    // dialog asked for as it showed; a click it undoes is tried again. On X11 the
    // window manager gives the focus to the dialog the clicked window holds, and the
    // pointer XWayland reports stayed at the origin after mutter had moved it, so
    // there nothing shows where the click went: the click is only sent.
    bool ClickMainWindow(const frmNebulor& w, int holdMs) {
        const QPoint point(kMonitor.right() - 20, kMonitor.top() + 20);
        QList<QWindow*> focused;
        const auto record = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                                    [&](QWindow* window) { focused.append(window); });
        const auto reached = [&] { return focused.contains(w.windowHandle()); };
        bool clicked = false;
        for (int attempt = 0; attempt < 3 && !clicked; ++attempt) {
            if (!input_.moveTo(point) || !input_.press()) break;
            if (holdMs == 0 && !input_.release()) break;
            QTest::qWait(holdMs);
            clicked = OnX11() || QTest::qWaitFor(reached, kWaitMs / 3);
            if (holdMs > 0 && !input_.release()) clicked = false;
        }
        disconnect(record);
        return clicked;
    }

    void CloseWithEscape(frmNebulor& w, frmSet_Refresh_Data& d, Click click) {
        if (OnX11()) QCOMPARE(X11Server().title(Id(&d)), QStringLiteral("Set Data"));
        if (click != Click::None) {
            // A person needs a moment to reach for another window; a click that comes
            // while Qt and the compositor are still trading the activation the new
            // dialog asked for is not what this is about.
            QTest::qWait(kReachMs);
            QVERIFY2(ClickMainWindow(w, click == Click::Person ? kClickHoldMs : 0),
                     qPrintable("the click did not reach the main window " + input_.error()));
            // A quick click's press and release reach the program together, and the
            // compositor refuses the dialog an activation asked for with the release:
            // there Escape must reach the dialog without the focus.
            if (click == Click::Person) {
                QTRY_VERIFY2_WITH_TIMEOUT(d.isActiveWindow(), "the focus stayed off the dialog",
                                          kWaitMs);
            }
        }
        QVERIFY2(input_.keys({keysym::kEscape}), qPrintable(input_.error()));
        QTRY_VERIFY_WITH_TIMEOUT(d.isUnloaded(), kWaitMs);
    }

    RemoteInput input_;
};

int main(int argc, char* argv[]) {
    // The platform the program itself would ask for.
    nebulor::RequestPlatform(argc, argv);
    QApplication app(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_test.moc"
