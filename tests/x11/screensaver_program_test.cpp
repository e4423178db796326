// The real program in screensaver mode, on windows this test makes as another
// program would give them: it draws there, holds no grab, maps no window of its
// own, ends with status 0 when its window goes or a signal asks, and refuses a
// window it cannot have in one line with status 2. NEBULOR_PROGRAM names it.
#include <signal.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <cstdlib>

#include "test_window.h"
#include "x11_server.h"

namespace {

constexpr int kWaitMs = 15000;

QString Program() {
    return qEnvironmentVariable("NEBULOR_PROGRAM");
}

QString Hex(xcb_window_t id) {
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// The program drawing on `window`, named on the command line or, for --root, in
// XSCREENSAVER_WINDOW as xscreensaver names it.
struct Saver {
    QProcess process;

    void Start(xcb_window_t window, bool throughEnvironment) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        QStringList arguments = {QStringLiteral("--window-id"), QString::number(window)};
        if (throughEnvironment) {
            environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), Hex(window));
            arguments = {QStringLiteral("--root")};
        }
        process.setProcessEnvironment(environment);
        process.start(Program(), arguments);
    }
    // Whether stars show on `window`; false too once the program has ended, which
    // `Ended` then explains.
    bool Drawn(const TestWindow& window) {
        return process.state() == QProcess::Running && Level1ColoursShown(window.Pixels()) > 0;
    }
    bool Ended() const { return process.state() == QProcess::NotRunning; }
    QByteArray Why() {
        return "the program ended before it drew, status " +
               QByteArray::number(process.exitCode()) + ": " + process.readAllStandardError();
    }
    ~Saver() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(x_.connected());
        QVERIFY2(QFileInfo(Program()).isExecutable(), "NEBULOR_PROGRAM names no program");
    }

    // Ended within a second: by the window's end, which a screensaver host does
    // without a word, or by the signals it sends when the screen unlocks.
    void endsWithStatus0_data() {
        QTest::addColumn<bool>("throughEnvironment");
        QTest::addColumn<int>("signal");  // 0: the window is destroyed
        QTest::newRow("window named by --window-id destroyed") << false << 0;
        QTest::newRow("window named by XSCREENSAVER_WINDOW destroyed") << true << 0;
        QTest::newRow("SIGTERM") << false << SIGTERM;
        QTest::newRow("SIGINT") << false << SIGINT;
    }
    void endsWithStatus0() {
        QFETCH(bool, throughEnvironment);
        QFETCH(int, signal);
        TestWindow window(x_, QSize(200, 150));
        Saver saver;
        saver.Start(window.id(), throughEnvironment);
        QVERIFY(saver.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(saver.Drawn(window) || saver.Ended(), kWaitMs);
        QVERIFY2(!saver.Ended(), saver.Why().constData());
        if (signal == 0) {
            window.Destroy();
        } else {
            QCOMPARE(::kill(static_cast<pid_t>(saver.process.processId()), signal), 0);
        }
        QVERIFY2(saver.process.waitForFinished(1000), "still running a second later");
        QCOMPARE(saver.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.process.exitCode(), 0);
    }

    // While it draws, another client takes the keyboard and the pointer; and of
    // the windows it makes (Qt makes a few it never maps), none is to be seen.
    void holdsNoGrabAndMapsNoWindow() {
        TestWindow window(x_, QSize(200, 150));
        Saver saver;
        saver.Start(window.id(), false);
        QVERIFY(saver.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(saver.Drawn(window) || saver.Ended(), kWaitMs);
        QVERIFY2(!saver.Ended(), saver.Why().constData());
        xcb_connection_t* c = x_.connection();
        auto* keyboard =
            xcb_grab_keyboard_reply(c,
                                    xcb_grab_keyboard(c, 0, x_.root(), XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        auto* pointer = xcb_grab_pointer_reply(
            c,
            xcb_grab_pointer(c, 0, x_.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                             XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        const int keyboardStatus = keyboard != nullptr ? keyboard->status : -1;
        const int pointerStatus = pointer != nullptr ? pointer->status : -1;
        std::free(keyboard);
        std::free(pointer);
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_flush(c);
        QCOMPARE(keyboardStatus, int(XCB_GRAB_STATUS_SUCCESS));
        QCOMPARE(pointerStatus, int(XCB_GRAB_STATUS_SUCCESS));
        const QStringList seen = ViewableWindowsOf(x_.root(), saver.process.processId());
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char(' '))));
        QVERIFY(saver.process.state() == QProcess::Running);
    }

    void refusesAWindowItCannotHave_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");  // XSCREENSAVER_WINDOW; empty: unset
        const QString gone = QString::number(GoneWindow());
        QTest::newRow("--window-id of no window") << QStringList{"--window-id", gone} << "";
        QTest::newRow("XSCREENSAVER_WINDOW of no window")
            << QStringList{"--root"} << Hex(gone.toUInt());
        QTest::newRow("XSCREENSAVER_WINDOW not an id") << QStringList{"--root"} << "screen";
    }
    void refusesAWindowItCannotHave() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        if (!environment.isEmpty()) env.insert(QStringLiteral("XSCREENSAVER_WINDOW"), environment);
        saver.setProcessEnvironment(env);
        saver.start(Program(), arguments);
        QVERIFY(saver.waitForFinished(kWaitMs));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(saver.readAllStandardError());
        QVERIFY2(said.startsWith(QLatin1String("nebulor: ")), qPrintable(said));
        QVERIFY2(said.count(QLatin1Char('\n')) == 1 && said.endsWith(QLatin1Char('\n')),
                 qPrintable(said));
    }

    // Xvfb offers DirectColor beside TrueColor at depth 24: the same depth, pixels
    // the saver cannot put as they are.
    void refusesAWindowOfAnotherVisual() {
        TestWindow window(x_, QSize(200, 150), 24, XCB_VISUAL_CLASS_DIRECT_COLOR);
        QProcess saver;
        saver.start(Program(), {QStringLiteral("--window-id"), QString::number(window.id())});
        QVERIFY(saver.waitForFinished(kWaitMs));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(saver.readAllStandardError());
        QVERIFY2(said.startsWith(QLatin1String("nebulor: ")) && said.count(QLatin1Char('\n')) == 1,
                 qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("TrueColor")), qPrintable(said));
        QCOMPARE(BlackPixels(window.Pixels()), 200 * 150);
    }

private:
    // A window id that names nothing: one this test made and destroyed.
    xcb_window_t GoneWindow() {
        TestWindow window(x_, QSize(10, 10));
        const xcb_window_t id = window.id();
        window.Destroy();
        return id;
    }

    // Every viewable window in the tree under `parent` that process `pid` made, by
    // its _NET_WM_PID or its WM_CLASS, each as its id.
    QStringList ViewableWindowsOf(xcb_window_t parent, qint64 pid) {
        QStringList found;
        xcb_connection_t* c = x_.connection();
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
        if (tree == nullptr) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t child = children[i];
            auto* attributes =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr);
            const bool viewable =
                attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (viewable && MadeBy(child, pid)) found << Hex(child);
            found << ViewableWindowsOf(child, pid);
        }
        std::free(tree);
        return found;
    }

    bool MadeBy(xcb_window_t window, qint64 pid) {
        xcb_connection_t* c = x_.connection();
        auto* ownPid = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, x_.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        bool made = ownPid != nullptr && xcb_get_property_value_length(ownPid) == 4 &&
                    *static_cast<const std::uint32_t*>(xcb_get_property_value(ownPid)) == pid;
        std::free(ownPid);
        auto* windowClass = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        if (windowClass != nullptr) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(windowClass)),
                                   xcb_get_property_value_length(windowClass));
            made = made || value.contains("nebulor");
        }
        std::free(windowClass);
        return made;
    }

    X11Server x_;
};

}  // namespace

QTEST_GUILESS_MAIN(ProgramTest)
#include "screensaver_program_test.moc"
