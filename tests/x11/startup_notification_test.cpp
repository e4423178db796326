// The real program started as a launcher starts it, with DESKTOP_STARTUP_ID set,
// on the X display run-x11-lane provides: it must end the launcher's startup
// sequence (a "remove:" with that exact ID on the root window, in
// _NET_STARTUP_INFO messages) when its main window maps, and only then, or a
// launcher shows a busy cursor until it gives up. The desktop entry's
// StartupNotify must claim exactly what the program does.
//   startup_notification_test PROGRAM DESKTOP-ENTRY [Qt Test options]
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "startup_info.h"
#include "x11_server.h"

namespace {

// How far apart the window's mapping and the end of the sequence may be: Qt
// sends the remove as it asks for the map, and the manager maps the window soon
// after.
constexpr int kAroundMapMs = 3000;
constexpr int kStartMs = 60000;
constexpr int kWaitMs = 10000;
const QString kMainTitle = QStringLiteral("The Nebulor");
const QString kDialogTitle = QStringLiteral("Set Data");

// The value of `key` in the entry's [Desktop Entry] group, blanks around '='
// left out; empty when it has none.
QString DesktopEntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
        } else if (group == QLatin1String("[Desktop Entry]")) {
            const int equals = line.indexOf(QLatin1Char('='));
            if (equals > 0 && line.left(equals).trimmed() == key) {
                return line.mid(equals + 1).trimmed();
            }
        }
    }
    return {};
}

bool Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(kWaitMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

QString Listed(const std::vector<StartupMessage>& messages) {
    QStringList texts;
    for (const StartupMessage& m : messages) {
        texts << QStringLiteral("'%1' at %2 ms").arg(QString::fromUtf8(m.text)).arg(m.atMs);
    }
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

}  // namespace

class StartupNotificationTest : public QObject {
    Q_OBJECT

public:
    StartupNotificationTest(QString program, QString entry)
        : program_(std::move(program)), entry_(std::move(entry)) {}

private slots:
    void initTestCase();
    void endsTheLaunchersSequence_data();
    void endsTheLaunchersSequence();
    void cleanup();

private:
    void endByEscape(xcb_window_t main);

    const QString program_;
    const QString entry_;
    bool entryClaims_ = false;
    QProcess nebulor_;
};

void StartupNotificationTest::initTestCase() {
    QVERIFY2(QFile::exists(program_), qPrintable(program_));
    const QString claim = DesktopEntryValue(entry_, QStringLiteral("StartupNotify"));
    QVERIFY2(claim.isEmpty() || claim == QLatin1String("true") || claim == QLatin1String("false"),
             qPrintable(QStringLiteral("StartupNotify=%1 in %2").arg(claim, entry_)));
    entryClaims_ = claim == QLatin1String("true");
}

void StartupNotificationTest::endsTheLaunchersSequence_data() {
    QTest::addColumn<QString>("idPattern");  // %1 launcher pid, %2 server time, %3 host
    // As GLib's launch context and KDE's launcher make them.
    QTest::newRow("glib") << QStringLiteral("launcher-%1-%3-nebulor-0_TIME%2");
    QTest::newRow("kde") << QStringLiteral("%3;1765630000;421337;%1_TIME%2");
}

void StartupNotificationTest::endsTheLaunchersSequence() {
    QFETCH(QString, idPattern);
    StartupInfoListener x;
    X11Server server;
    QVERIFY2(x.connected() && server.connected(), "cannot open the X display");
    const QByteArray id = idPattern.arg(QCoreApplication::applicationPid())
                              .arg(x.serverTime())
                              .arg(QSysInfo::machineHostName())
                              .toUtf8();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromUtf8(id));
    nebulor_.setProcessEnvironment(environment);
    nebulor_.setProcessChannelMode(QProcess::MergedChannels);
    nebulor_.start(program_, {});
    QVERIFY2(nebulor_.waitForStarted(), qPrintable(nebulor_.errorString()));

    xcb_window_t main = XCB_WINDOW_NONE;
    // Messages are taken in while waiting, so each is timed as it arrives.
    QTRY_VERIFY_WITH_TIMEOUT(
        (x.pump(), main = server.viewableClient(nebulor_.processId(), kMainTitle)) != 0 ||
            nebulor_.state() == QProcess::NotRunning,
        kStartMs);
    QVERIFY2(main != XCB_WINDOW_NONE, nebulor_.readAll().constData());
    const qint64 mappedAt = x.now();

    const bool ended = QTest::qWaitFor(
        [&] {
            x.pump();
            return !x.messages().empty();
        },
        kAroundMapMs);
    qInfo("window mapped at %lld ms; startup messages: %s", mappedAt,
          qPrintable(Listed(x.messages())));
    if (!entryClaims_) {
        QVERIFY2(!ended, qPrintable(QStringLiteral("the program ends the startup sequence (%1), "
                                                   "but %2 does not say StartupNotify=true")
                                        .arg(Listed(x.messages()), entry_)));
        endByEscape(main);
        return;
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("%1 says StartupNotify=true, but no startup "
                                              "message came within %2 ms of the window mapping")
                                   .arg(entry_)
                                   .arg(kAroundMapMs)));

    // One message, the end of this very sequence, sent by the program as its
    // window came up: not long before the manager mapped it, nor long after.
    const auto& messages = x.messages();
    QVERIFY2(messages.size() == 1, qPrintable(Listed(messages)));
    QCOMPARE(messages[0].type, QByteArray("remove"));
    QCOMPARE(messages[0].keys.value("ID"), id);
    QVERIFY2(messages[0].atMs >= mappedAt - kAroundMapMs,
             qPrintable(QStringLiteral("window mapped at %1 ms, startup ended at %2 ms")
                            .arg(mappedAt)
                            .arg(messages[0].atMs)));

    // The window takes the focus, ID or none, and the sequence was its own: the
    // dialog opens none and ends none.
    QTRY_COMPARE_WITH_TIMEOUT(server.inputFocus(), main, kWaitMs);
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("alt+r")}));
    QTRY_VERIFY_WITH_TIMEOUT(server.viewableClient(nebulor_.processId(), kDialogTitle) != 0,
                             kWaitMs);
    x.pump();
    QVERIFY2(messages.size() == 1, qPrintable(Listed(messages)));

    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(server.viewableClient(nebulor_.processId(), kDialogTitle) == 0,
                             kWaitMs);
    endByEscape(main);
}

void StartupNotificationTest::endByEscape(xcb_window_t main) {
    QVERIFY(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(main),
                     QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY2(nebulor_.waitForFinished(kWaitMs), "Escape did not end the program");
    QVERIFY2(nebulor_.exitStatus() == QProcess::NormalExit && nebulor_.exitCode() == 0,
             nebulor_.readAll().constData());
}

void StartupNotificationTest::cleanup() {
    if (nebulor_.state() != QProcess::NotRunning) {
        nebulor_.kill();
        nebulor_.waitForFinished(kWaitMs);
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        qCritical("usage: %s PROGRAM DESKTOP-ENTRY [Qt Test options]", argv[0]);
        return 2;
    }
    StartupNotificationTest test(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 3; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return QTest::qExec(&test, arguments);
}

#include "startup_notification_test.moc"
