// The settings a run was started with, as the "Set Data" dialog shows them when
// it first opens: the command line is read as the program reads it, the main
// window is built from the result, and every field and check box is read back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "command_line.h"
#include "main_window/main_window.h"
#include "while_set_data_shown.h"

namespace {

using nebulor::CommandLine;
using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;

// objectName, then the text the field shows, or "checked" / "unchecked".
using Shown = QList<QPair<QString, QString>>;

// Builds the argument list as the program receives it, with the program's name first and then each
// argument decoded from UTF-8. For example, Args({"--l1-rate=250"}) gives {"nebulor",
// "--l1-rate=250"}, and Args({}) gives only the name, which is the no-options case.
QStringList Args(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("nebulor")};
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return list;
}

// Looks the control up by objectName among the dialog's descendants, trying a line edit first and
// then a check box. An unknown name gives "no control <name>", which matches no expected text, so
// a renamed control fails the comparison and is named in it rather than being dereferenced as
// null.
QString ShownBy(const frmSet_Refresh_Data& d, const QString& name) {
    if (auto* edit = d.findChild<QLineEdit*>(name)) return edit->text();
    if (auto* box = d.findChild<QCheckBox*>(name)) {
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return QStringLiteral("no control ") + name;
}

// Reads the list two entries at a time, a control's objectName and then the text it should show.
// The entries must come in such pairs, an even count, because each step reads it and it + 1 and
// then advances by two.
Shown Expect(std::initializer_list<const char*> pairs) {
    Shown shown;
    for (auto it = pairs.begin(); it != pairs.end(); it += 2) {
        shown.append({QString::fromUtf8(*it), QString::fromUtf8(*(it + 1))});
    }
    return shown;
}

}  // namespace

// A data-driven Qt test: dialogShowsTheStart_data declares the columns and rows, and QtTest runs
// dialogShowsTheStart once for each row, with QFETCH reading that row's values.
class StartSettingsShownTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the arguments, the controls to read with their expected text, and the two
    // refresh-rate labels of the main window. Only the controls listed in a row are compared, so
    // rows can check a subset.
    void dialogShowsTheStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("baseLabel");
        QTest::addColumn<QString>("level1Label");
        // The first row gives the defaults. The second row uses both "--name value" and
        // "--name=value" forms and expects --base-rate 1.5 to show as 2 in both the field and the
        // label. It also expects 1e-5 to show as "1E-05" and txtPwr0All to show the same 0.2 as
        // --power-law-a.
        QTest::newRow("no options: the designed start") << Args({})
                                                        << Expect({"txtBase_Refresh_Rate",
                                                                   "100",
                                                                   "txtL1_Refresh_Rate",
                                                                   "100",
                                                                   "txtL1_DecayFactor",
                                                                   "3",
                                                                   "txtMagnification",
                                                                   "1.25",
                                                                   "chkL1_Start_At_L0_CM",
                                                                   "checked",
                                                                   "chkL0_to_L1_Dynamics",
                                                                   "checked",
                                                                   "chkL0_Hidden",
                                                                   "checked",
                                                                   "txtAttract",
                                                                   "0.1",
                                                                   "txtRotate",
                                                                   "0.1",
                                                                   "txtPwr0A",
                                                                   "0.01",
                                                                   "txtPwr0B",
                                                                   "0.01",
                                                                   "txtPwr0C",
                                                                   "0.01",
                                                                   "txtPwr0D",
                                                                   "0.01",
                                                                   "txtPwr0E",
                                                                   "0.01",
                                                                   "txtPwr0All",
                                                                   "0.01",
                                                                   "txtPwr0(0)",
                                                                   "0",
                                                                   "txtPwr0(4)",
                                                                   "0"})
                                                        << "Base refresh rate  =  100  ms"
                                                        << "Level 1 refresh rate  =  100  ms";
        // Each value differs from its default and from every other, so a value
        // shown in the wrong field shows.
        QTest::newRow("every option") << Args({"--base-rate",   "1.5",
                                               "--l1-rate=250", "--decay-factor",
                                               "-32768",        "--magnification",
                                               "2.5",           "--start-l1-at-l0-center",
                                               "off",           "--l0-to-l1-dynamics",
                                               "off",           "--hide-l0=off",
                                               "--attract",     "-0.5",
                                               "--rotate",      "3",
                                               "--power-law-a", "0.2",
                                               "--power-law-b", "0.3",
                                               "--power-law-c", "0.4",
                                               "--power-law-d", "0.5",
                                               "--power-law-e", "1e-5",
                                               "--seed",        "7"})
                                      << Expect({"txtBase_Refresh_Rate",
                                                 "2",
                                                 "txtL1_Refresh_Rate",
                                                 "250",
                                                 "txtL1_DecayFactor",
                                                 "-32768",
                                                 "txtMagnification",
                                                 "2.5",
                                                 "chkL1_Start_At_L0_CM",
                                                 "unchecked",
                                                 "chkL0_to_L1_Dynamics",
                                                 "unchecked",
                                                 "chkL0_Hidden",
                                                 "unchecked",
                                                 "txtAttract",
                                                 "-0.5",
                                                 "txtRotate",
                                                 "3",
                                                 "txtPwr0A",
                                                 "0.2",
                                                 "txtPwr0B",
                                                 "0.3",
                                                 "txtPwr0C",
                                                 "0.4",
                                                 "txtPwr0D",
                                                 "0.5",
                                                 "txtPwr0E",
                                                 "1E-05",
                                                 "txtPwr0All",
                                                 "0.2",
                                                 "txtPwr0(0)",
                                                 "0",
                                                 "txtPwr0(1)",
                                                 "0",
                                                 "txtPwr0(2)",
                                                 "0",
                                                 "txtPwr0(3)",
                                                 "0",
                                                 "txtPwr0(4)",
                                                 "0"})
                                      << "Base refresh rate  =  2  ms"
                                      << "Level 1 refresh rate  =  250  ms";
        // Turning off only the dynamics switch must leave the other two check boxes checked, so
        // each switch is read on its own and not set together with the others.
        QTest::newRow("one switch off, the others as designed")
            << Args({"--l0-to-l1-dynamics", "off"})
            << Expect({"chkL1_Start_At_L0_CM", "checked", "chkL0_to_L1_Dynamics", "unchecked",
                       "chkL0_Hidden", "checked"})
            << "Base refresh rate  =  100  ms"
            << "Level 1 refresh rate  =  100  ms";
    }

    // Follows the program's start path: it parses the arguments, builds the main window from the
    // resulting settings, checks the labels, then opens the Set Data dialog and reads each listed
    // control.
    void dialogShowsTheStart() {
        QFETCH(QStringList, arguments);
        QFETCH(Shown, shown);
        QFETCH(QString, baseLabel);
        QFETCH(QString, level1Label);
        // If the arguments are refused or ask for anything but a run, the row fails here, before
        // any window is built.
        const CommandLine line = nebulor::ReadCommandLine(arguments);
        QCOMPARE(line.action, CommandLine::Action::Run);

        frmNebulor w(line.settings);
        // The empty handler means any exit request from the window does nothing while the test
        // runs.
        w.setExitHandler([] {});
        QStringList messages;
        // Message boxes are recorded instead of shown, so none can block the run, and each prompt
        // is collected for the check at the end.
        w.setMessageBoxHandler([&messages](QWidget*, const nebulor::MessageBoxRequest& request) {
            messages << request.prompt;
        });
        // The labels use two spaces on each side of "=" and before "ms", so a row's expected text
        // must match that spacing exactly.
        QCOMPARE(w.lblInterval()->text(), baseLabel);
        QCOMPARE(w.lblIntervalL1()->text(), level1Label);

        // Both sides are collected as "name: text" strings and compared as whole lists afterwards,
        // so a mismatch names the control it came from.
        QStringList read;
        QStringList expected;
        // The controls are read inside the callback, which receives the dialog. QVERIFY fails the
        // row if WhileSetDataShown returns false.
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            for (const auto& [name, text] : shown) {
                read << name + QStringLiteral(": ") + ShownBy(*d, name);
                expected << name + QStringLiteral(": ") + text;
            }
        }));
        QCOMPARE(read, expected);
        // Opening the window and the dialog with these start settings must not raise a single
        // message box.
        QCOMPARE(messages, QStringList());
    }
};

// QTEST_MAIN supplies main(), creating the application object and running every private slot. The
// .moc include is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(StartSettingsShownTest)
#include "start_settings_shown_test.moc"
