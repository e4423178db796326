// The program in a real Wayland session (run-wayland-lane starts mutter, with
// XWayland), driven by real keys and clicks that go through the compositor. By
// default the program takes the X11 display; there the test reads what the X
// server shows. With the wayland platform chosen, a click on the main window
// behind the dialog must not leave the keyboard unable to reach the dialog.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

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
enum class ClickKind { None, Person, Quick };
Q_DECLARE_METATYPE(ClickKind)

namespace {

constexpr int kWaitMs = 10000;
constexpr int kClickHoldMs = 100;
constexpr int kReachMs = 500;
// The virtual monitor run-wayland-lane asks mutter for.
const QRect kMonitor(0, 0, 1920, 1080);
// The top right corner of the scene, well away from the dialog and its boxes.
const QPoint kCorner(kMonitor.right() - 20, kMonitor.top() + 20);

xcb_window_t Id(const QWidget* w) {
    return static_cast<xcb_window_t>(w->winId());
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs `body` once `ready` holds, from whichever event loop runs then: the steps
// taken while a modal window is up run inside that window's own loop.
class RunWhen {
public:
    RunWhen(std::function<bool()> ready, std::function<void()> body)
        : ready_(std::move(ready)), body_(std::move(body)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (ran_ || !ready_()) return;
            ran_ = true;
            timer_.stop();
            body_();
        });
        timer_.start();
    }
    bool ran() const { return ran_; }

private:
    std::function<bool()> ready_;
    std::function<void()> body_;
    QTimer timer_;
    bool ran_ = false;
};

// The window is up and the compositor has given it the keyboard.
bool ShownAndActive(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isActiveWindow();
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
        QTest::addColumn<ClickKind>("click");
        QTest::newRow("Escape at once") << ClickKind::None;
        QTest::newRow("after a click on the main window") << ClickKind::Person;
        QTest::newRow("after a quick click on the main window") << ClickKind::Quick;
    }

    void escapeClosesTheDialogThenEndsTheProgram() {
        QFETCH(ClickKind, click);
        frmNebulor w;
        int exits = 0;
        w.setExitHandler([&] { ++exits; });
        w.ShowOnDesktop();
        QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), kWaitMs);

        // Alt+R runs the dialog modally inside the event loop; the steps with the
        // dialog up run from there, once it is shown and has the focus.
        const RunWhen steps([&] { return ShownAndActive(w.settingsDialog()); },
                            [&] {
                                QPointer<frmSet_Refresh_Data> d = w.settingsDialog();
                                CloseWithEscape(w, *d, click);
                                if (d && !d->isUnloaded()) d->reject();
                            });
        QVERIFY2(input_.keys({keysym::kAltL, keysym::kR}), qPrintable(input_.error()));
        QTRY_VERIFY2_WITH_TIMEOUT(steps.ran(), qPrintable(DescribeDialog(w.settingsDialog())),
                                  kWaitMs);
        if (QTest::currentTestFailed()) return;

        // The compositor gives the keyboard back to the main window once the dialog's
        // window is gone, not as soon as Qt has hidden it.
        QTRY_VERIFY_WITH_TIMEOUT(w.settingsDialog() == nullptr && w.isActiveWindow(), kWaitMs);
        QCOMPARE(exits, 0);
        QVERIFY2(input_.keys({keysym::kEscape}), qPrintable(input_.error()));
        QTRY_COMPARE_WITH_TIMEOUT(exits, 1, kWaitMs);
    }

    // Anything but a whole number typed into the base refresh rate brings up a
    // message box over the dialog; a click on the main window behind both must leave
    // the keyboard with the box, the window on top, and then with the dialog again.
    void escapeClosesAMessageBoxAfterAClickOnTheMainWindow() {
        frmNebulor w;
        w.setExitHandler([] {});
        w.ShowOnDesktop();
        QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), kWaitMs);
        const RunWhen steps([&] { return ShownAndActive(w.settingsDialog()); },
                            [&] {
                                QPointer<frmSet_Refresh_Data> d = w.settingsDialog();
                                CloseMessageBoxThenDialog(w, *d);
                                if (d && !d->isUnloaded()) d->reject();
                            });
        QVERIFY2(input_.keys({keysym::kAltL, keysym::kR}), qPrintable(input_.error()));
        QTRY_VERIFY2_WITH_TIMEOUT(steps.ran(), qPrintable(DescribeDialog(w.settingsDialog())),
                                  kWaitMs);
    }

private:
    static QMessageBox* ShownMessageBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    void CloseMessageBoxThenDialog(const frmNebulor& w, frmSet_Refresh_Data& d) {
        const RunWhen boxSteps([] { return ShownAndActive(ShownMessageBox()); },
                               [&] {
                                   QPointer<QMessageBox> box = ShownMessageBox();
                                   ClickMainWindowThenEscape(w, *box);
                                   if (box && box->isVisible()) box->reject();
                               });
        QVERIFY2(input_.keys({keysym::kX}), qPrintable(input_.error()));
        QTRY_VERIFY2_WITH_TIMEOUT(boxSteps.ran(), "no message box came up", kWaitMs);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY_WITH_TIMEOUT(d.isActiveWindow(), kWaitMs);
        QVERIFY2(input_.keys({keysym::kEscape}), qPrintable(input_.error()));
        QTRY_VERIFY_WITH_TIMEOUT(d.isUnloaded(), kWaitMs);
    }

    void ClickMainWindowThenEscape(const frmNebulor& w, const QMessageBox& box) {
        QTest::qWait(kReachMs);
        QVERIFY2(Click(w, kCorner, kClickHoldMs),
                 qPrintable("the click did not reach the main window " + input_.error()));
        QTRY_VERIFY2_WITH_TIMEOUT(box.isActiveWindow(), "the focus stayed off the message box",
                                  kWaitMs);
        QVERIFY2(input_.keys({keysym::kEscape}), qPrintable(input_.error()));
        QTRY_VERIFY_WITH_TIMEOUT(!box.isVisible(), kWaitMs);
    }

    static QString DescribeDialog(const frmSet_Refresh_Data* d) {
        if (d == nullptr) return QStringLiteral("Alt+R opened no dialog");
        return QStringLiteral("the dialog is %1 and %2")
            .arg(d->isVisible() ? "shown" : "hidden", d->isActiveWindow() ? "active" : "inactive");
    }

    // Clicks `point` of the screen, on `target`, the button held for `holdMs` (0:
    // released at once). On Wayland, says whether the click reached `target`: a
    // compositor with no modal windows gives the clicked window the focus. The
    // compositor may still be acting on the activation a new window asked for as it
    // showed; a click it undoes is tried again. On X11 the window manager gives the
    // focus to the modal window the clicked one holds, and the pointer XWayland
    // reports stayed at the origin after mutter had moved it, so there nothing shows
    // where the click went: the click is only sent.
    bool Click(const QWidget& target, QPoint point, int holdMs) {
        QList<QWindow*> focused;
        const auto record = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                                    [&](QWindow* window) { focused.append(window); });
        const auto reached = [&] { return focused.contains(target.windowHandle()); };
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

    void CloseWithEscape(frmNebulor& w, frmSet_Refresh_Data& d, ClickKind click) {
        if (OnX11()) QCOMPARE(X11Server().title(Id(&d)), QStringLiteral("Set Data"));
        if (click != ClickKind::None) {
            // A person needs a moment to reach for another window; a click that comes
            // while Qt and the compositor are still trading the activation the new
            // dialog asked for is not what this is about.
            QTest::qWait(kReachMs);
            QVERIFY2(Click(w, kCorner, click == ClickKind::Person ? kClickHoldMs : 0),
                     qPrintable("the click did not reach the main window " + input_.error()));
            // A quick click's press and release reach the program together, and the
            // compositor refuses the dialog an activation asked for with the release:
            // there Escape must reach the dialog without the focus.
            if (click == ClickKind::Person) {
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
