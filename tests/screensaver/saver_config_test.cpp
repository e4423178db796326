// The settings page xscreensaver's settings program shows for the screensaver
// (packaging/screensaver/nebulor.xml), held to the program's own command-line
// reader: each control's lowest, highest and default value must be taken, a
// default must start the run exactly as no option does, any other value must
// change what the run starts with, and every setting must have a control.
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

#include "command_line.h"
#include "settings/setting_table.h"

namespace {

// One control of the page: a number (slider or spin button) or a check box.
struct Control {
    QString id;
    bool isNumber = false;
    QString arg;  // a number's option, '%' standing for the value
    QString low, high, byDefault;
    QString argSet, argUnset;  // what a check box adds when checked, unchecked
};

struct Page {
    QString command;
    QList<Control> controls;
    QString error;
};

Page ReadPage() {
    Page page;
    QFile file(QStringLiteral(NEBULOR_SAVER_CONFIG));
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = file.errorString();
        return page;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        if (name == QLatin1String("command")) {
            page.command = a.value(QLatin1String("arg")).toString();
        } else if (name == QLatin1String("number")) {
            page.controls.append({a.value(QLatin1String("id")).toString(),
                                  true,
                                  a.value(QLatin1String("arg")).toString(),
                                  a.value(QLatin1String("low")).toString(),
                                  a.value(QLatin1String("high")).toString(),
                                  a.value(QLatin1String("default")).toString(),
                                  {},
                                  {}});
        } else if (name == QLatin1String("boolean")) {
            Control box;
            box.id = a.value(QLatin1String("id")).toString();
            box.argSet = a.value(QLatin1String("arg-set")).toString();
            box.argUnset = a.value(QLatin1String("arg-unset")).toString();
            page.controls.append(box);
        } else if (name == QLatin1String("select") || name == QLatin1String("string") ||
                   name == QLatin1String("file")) {
            page.error = QStringLiteral("a <%1> the test does not read").arg(name);
        }
    }
    if (xml.hasError()) page.error = xml.errorString();
    return page;
}

// The command xscreensaver runs: the page's command, then each option split at
// blanks as the shell splits it.
nebulor::CommandLine Run(const QString& command, const QString& options) {
    QStringList arguments{QStringLiteral("nebulor")};
    for (const QString& part : {command, options})
        arguments += part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return nebulor::ReadCommandLine(arguments);
}

// Every setting of the table, and the seed, alike.
bool SameStart(const nebulor::StartSettings& a, const nebulor::StartSettings& b) {
    for (const nebulor::Setting& setting : nebulor::SettingTable())
        if (setting.load(a) != setting.load(b)) return false;
    return a.Seed == b.Seed;
}

}  // namespace

class SaverConfigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        page_ = ReadPage();
        QVERIFY2(page_.error.isEmpty(), qPrintable(page_.error));
        QVERIFY(!page_.controls.isEmpty());
    }

    // xscreensaver draws on the window it names in $XSCREENSAVER_WINDOW: the
    // command must ask for exactly that, and with nothing else set start as the
    // program always starts.
    void commandDrawsOnTheSaverWindow() {
        QCOMPARE(page_.command, QStringLiteral("--root"));
        const nebulor::CommandLine line = Run(page_.command, {});
        QCOMPARE(line.action, nebulor::CommandLine::Action::Run);
        QCOMPARE(line.target, nebulor::CommandLine::Target::Root);
        QVERIFY(SameStart(line.settings, nebulor::StartSettings{}));
    }

    // xscreensaver's settings program previews a display mode in a window of its
    // own: it runs the page's command with --window-id and that window's id added
    // (and XSCREENSAVER_WINDOW set to it too). The id given last must win over
    // --root, or the preview stays empty.
    void previewDrawsOnTheSettingsWindow() {
        const nebulor::CommandLine line =
            Run(page_.command, QStringLiteral("--window-id 0x600D5F"));
        QVERIFY2(line.action == nebulor::CommandLine::Action::Run, qPrintable(line.text));
        QCOMPARE(line.target, nebulor::CommandLine::Target::WindowId);
        QCOMPARE(line.windowId, 0x600D5Fu);
    }

    void numberValues_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("isDefault");
        for (const Control& control : ReadPage().controls) {
            if (!control.isNumber) continue;
            const QString values[] = {control.low, control.byDefault, control.high};
            const char* const which[] = {"low", "default", "high"};
            for (int k = 0; k < 3; ++k) {
                QTest::addRow("%s %s %s", qPrintable(control.id), which[k], qPrintable(values[k]))
                    << QString(control.arg).replace(QLatin1Char('%'), values[k])
                    << (values[k] == control.byDefault);
            }
        }
    }
    // A value the page can give is one the program takes; the default is the
    // program's own (the page leaves it off the command), any other moves a setting.
    void numberValues() {
        QFETCH(QString, option);
        QFETCH(bool, isDefault);
        const nebulor::CommandLine line = Run(page_.command, option);
        QVERIFY2(line.action == nebulor::CommandLine::Action::Run, qPrintable(line.text));
        QCOMPARE(SameStart(line.settings, nebulor::StartSettings{}), isDefault);
    }

    void checkBoxes_data() {
        QTest::addColumn<QString>("option");
        for (const Control& control : ReadPage().controls) {
            if (control.isNumber) continue;
            if (!control.argSet.isEmpty())
                QTest::addRow("%s checked", qPrintable(control.id)) << control.argSet;
            if (!control.argUnset.isEmpty())
                QTest::addRow("%s unchecked", qPrintable(control.id)) << control.argUnset;
        }
    }
    // A box adds its option only when moved from its default state, so that option
    // must be taken and must change a setting: a box whose default state disagrees
    // with the program's default would add an option that changes nothing.
    void checkBoxes() {
        QFETCH(QString, option);
        const nebulor::CommandLine line = Run(page_.command, option);
        QVERIFY2(line.action == nebulor::CommandLine::Action::Run, qPrintable(line.text));
        QVERIFY(!SameStart(line.settings, nebulor::StartSettings{}));
    }

    void everySettingHasAControl_data() {
        QTest::addColumn<QString>("option");
        for (const nebulor::Setting& setting : nebulor::SettingTable())
            QTest::newRow(qPrintable(setting.option)) << QStringLiteral("--") + setting.option;
    }
    // The seed is no setting of the table, and is left off the page on purpose: a
    // screensaver that repeats the same frames at every start is not what anyone
    // watching it wants.
    void everySettingHasAControl() {
        QFETCH(QString, option);
        int controls = 0;
        for (const Control& control : page_.controls) {
            for (const QString& arg : {control.arg, control.argSet, control.argUnset})
                if (arg.section(QLatin1Char(' '), 0, 0) == option) ++controls;
        }
        QCOMPARE(controls, 1);
    }

private:
    Page page_;
};

QTEST_APPLESS_MAIN(SaverConfigTest)
#include "saver_config_test.moc"
