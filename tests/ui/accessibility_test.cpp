// What a screen reader is told about both windows: every control's role and
// name, the main window as a frame, the dialog as modal, the labels the scene
// covers as not showing, and the main window's buttons as out of reach while
// the dialog is up. The fields' names and descriptions are checked with the
// rest of the program's identity, in desktop_identity_test.
#include <QAccessible>
#include <QPushButton>
#include <QtTest>

#include "main_window/main_window.h"
#include "settings_dialog/settings_dialog.h"
#include "while_set_data_shown.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;

namespace {

// One expected accessible view of a child widget, looked up by its object name.
struct Control {
    const char* name;
    QAccessible::Role role;
    const char* accessibleName;  // null: a field, named in desktop_identity_test
};

// Every direct child of the main window, with the role and name a screen reader must get for it.
const Control kMainWindowControls[] = {
    {"fraNebulor", QAccessible::Client, "The Universe"},
    {"cmdSet_Refresh_Data", QAccessible::PushButton, "Refresh Data"},
    {"cmdExit", QAccessible::PushButton, "Exit"},
    {"cmdPause_Nebulor", QAccessible::PushButton, "Pause"},
    {"cmdFullScreen", QAccessible::PushButton, "Full Screen"},
    {"lblInterval", QAccessible::StaticText, "Base refresh rate  =  100  ms"},
    {"lblIntervalL1", QAccessible::StaticText, "Level 1 refresh rate  =  100  ms"},
    {"lblIntervalL3", QAccessible::StaticText, "Level 3 refresh rate"},
    {"lblIntervalL2", QAccessible::StaticText, "Level 2 refresh rate"},
};

// The main window's push buttons, in the order ButtonsOffered reports them.
const char* const kMainWindowButtons[] = {"cmdSet_Refresh_Data", "cmdExit", "cmdPause_Nebulor",
                                          "cmdFullScreen"};

// Every direct child of the dialog. Rows with a null name have only their role checked here.
const Control kDialogControls[] = {
    {"cmdMinMax", QAccessible::PushButton, "Min"},
    {"lblBase_Refresh_Rate", QAccessible::StaticText, "Base refresh rate (ms)"},
    {"txtBase_Refresh_Rate", QAccessible::EditableText, nullptr},
    {"lbllEVEL1_Refresh_Rate", QAccessible::StaticText, "L1 refresh rate (ms)"},
    {"txtL1_Refresh_Rate", QAccessible::EditableText, nullptr},
    {"lblL1_DecayFactor", QAccessible::StaticText, "L1 Decay Factor"},
    {"txtL1_DecayFactor", QAccessible::EditableText, nullptr},
    {"lblMagnification", QAccessible::StaticText, "Magnification"},
    {"txtMagnification", QAccessible::EditableText, nullptr},
    {"lblAlignment", QAccessible::StaticText, "Entering a zero will disable refresh"},
    {"chkL1_Start_At_L0_CM", QAccessible::CheckBox, "Start L1 at L0 center of mass"},
    {"chkL0_to_L1_Dynamics", QAccessible::CheckBox, "L0 to L1 Dynamics"},
    {"chkL0_Hidden", QAccessible::CheckBox, "Hide L0 transients"},
    {"cmdRefreshMode", QAccessible::PushButton, "Apply Global Update"},
    {"chkAttract", QAccessible::StaticText, "Attract"},
    {"txtAttract", QAccessible::EditableText, nullptr},
    {"chkRotate", QAccessible::StaticText, "Rotate"},
    {"txtRotate", QAccessible::EditableText, nullptr},
    {"lblRefreshMode", QAccessible::StaticText, "Now Updating lovally"},
    {"lblPowerLaws", QAccessible::StaticText, "The Layer 1 Power Laws"},
    {"lnePowerLaws", QAccessible::Border, ""},
    {"txtPwr0All", QAccessible::EditableText, nullptr},
    {"cmdSet_All_Power_Laws", QAccessible::PushButton, "Set All"},
    {"lblPwr0A", QAccessible::StaticText, "A"},
    {"txtPwr0A", QAccessible::EditableText, nullptr},
    {"lblPwr0B", QAccessible::StaticText, "B"},
    {"txtPwr0B", QAccessible::EditableText, nullptr},
    {"lblPwr0C", QAccessible::StaticText, "C"},
    {"txtPwr0C", QAccessible::EditableText, nullptr},
    {"lblPwr0D", QAccessible::StaticText, "D"},
    {"txtPwr0D", QAccessible::EditableText, nullptr},
    {"lblPwr0E", QAccessible::StaticText, "E"},
    {"txtPwr0E", QAccessible::EditableText, nullptr},
    {"txtPwr0(0)", QAccessible::EditableText, nullptr},
    {"txtPwr0(1)", QAccessible::EditableText, nullptr},
    {"txtPwr0(2)", QAccessible::EditableText, nullptr},
    {"txtPwr0(3)", QAccessible::EditableText, nullptr},
    {"txtPwr0(4)", QAccessible::EditableText, nullptr},
    {"Line1", QAccessible::Border, ""},
    {"cmdOK", QAccessible::PushButton, "OK"},
    {"cmdApply", QAccessible::PushButton, "Apply"},
    {"cmdPause_Set_Refresh_Data", QAccessible::PushButton, "Pause"},
    {"cmdCancel", QAccessible::PushButton, "Cancel Changes"},
    {"cmdDefaults", QAccessible::PushButton, "Defaults..."},
};

// The accessibility interface Qt gives a widget; the tests treat a null result as a failure.
QAccessibleInterface* Face(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Only direct children are taken, and the names are sorted. A widget nested inside another control
// is therefore not compared, and the order in which widgets were created does not matter.
QStringList ChildNames(const QWidget& parent) {
    QStringList names;
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        names << child->objectName();
    }
    names.sort();
    return names;
}

template <std::size_t N>
QStringList ListedNames(const Control (&controls)[N]) {
    QStringList names;
    for (const Control& control : controls) names << QLatin1String(control.name);
    names.sort();
    return names;
}

template <std::size_t N>
void AddControlRows(const Control (&controls)[N]) {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    for (const Control& control : controls) {
        QTest::newRow(control.name)
            << QString::fromLatin1(control.name) << static_cast<int>(control.role)
            << (control.accessibleName ? QString::fromUtf8(control.accessibleName) : QString());
    }
}

// Whether a screen reader is told it may put the focus on each main window
// button, and may press it.
QList<bool> ButtonsOffered(const frmNebulor& window) {
    // A button counts as offered only if it has an interface, is focusable and lists the press
    // action. Losing any of these yields false for that button.
    QList<bool> offered;
    for (const char* name : kMainWindowButtons) {
        QAccessibleInterface* face = Face(window.findChild<QPushButton*>(name));
        offered << (face != nullptr && face->state().focusable && face->actionInterface() &&
                    face->actionInterface()->actionNames().contains(
                        QAccessibleActionInterface::pressAction()));
    }
    return offered;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named X_data supplies the rows for slot X,
// which runs once per row.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // The window's role must be Window and its name must be the window title.
    void mainWindowIsAFrameNamedByItsTitle() {
        frmNebulor window;
        QAccessibleInterface* face = Face(&window);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("The Nebulor"));
    }

    // A new control without a row here would go unchecked.
    void everyControlIsListed() {
        // The dialog takes the main window both as the window it works on and as its parent.
        frmNebulor window;
        QCOMPARE(ChildNames(window), ListedNames(kMainWindowControls));
        frmSet_Refresh_Data dialog(window, &window);
        QCOMPARE(ChildNames(dialog), ListedNames(kDialogControls));
    }

    void mainWindowControls_data() { AddControlRows(kMainWindowControls); }
    void mainWindowControls() {
        QFETCH(QString, control);
        frmNebulor window;
        QAccessibleInterface* face = Face(window.findChild<QWidget*>(control));
        QVERIFY(face);
        QTEST(static_cast<int>(face->role()), "role");
        QTEST(face->text(QAccessible::Name), "name");
        // Each control must sit directly under the window in the accessibility tree, not under
        // some inner container.
        QCOMPARE(face->parent() ? face->parent()->object() : nullptr, &window);
    }

    // The scene frame lies over two labels always and over the rate labels in full
    // screen; the buttons stay above it.
    void onlyWhatCanBeSeenIsShowing() {
        frmNebulor window;
        // Showing the window and waiting for it to be exposed makes the invisible and offscreen
        // states reflect what is actually on screen.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto showing = [&window](const char* name) {
            QAccessibleInterface* face = Face(window.findChild<QWidget*>(name));
            return face != nullptr && !face->state().invisible && !face->state().offscreen;
        };
        const QStringList always = {"fraNebulor", "cmdSet_Refresh_Data", "cmdExit",
                                    "cmdPause_Nebulor", "cmdFullScreen"};
        for (const QString& name : always) QVERIFY2(showing(qPrintable(name)), qPrintable(name));
        QVERIFY(showing("lblInterval"));
        QVERIFY(showing("lblIntervalL1"));
        // These two labels lie under the scene frame, so they must not be reported as showing.
        QVERIFY(!showing("lblIntervalL3"));
        QVERIFY(!showing("lblIntervalL2"));

        // The click slot is called directly. In full screen the frame also covers both rate
        // labels, while the buttons stay showing.
        window.cmdFullScreen_Click();
        for (const QString& name : always) QVERIFY2(showing(qPrintable(name)), qPrintable(name));
        QVERIFY(!showing("lblInterval"));
        QVERIFY(!showing("lblIntervalL1"));
        QVERIFY(!showing("lblIntervalL3"));

        // A second click leaves full screen, and the two rate labels show again.
        window.cmdFullScreen_Click();
        QVERIFY(showing("lblInterval"));
        QVERIFY(showing("lblIntervalL1"));
        QVERIFY(!showing("lblIntervalL2"));
    }

    void dialogControls_data() { AddControlRows(kDialogControls); }
    void dialogControls() {
        QFETCH(QString, control);
        // The name is fetched by hand, not through QTEST, so that a null name can skip the
        // comparison.
        QFETCH(QString, name);
        frmNebulor window;
        frmSet_Refresh_Data dialog(window, &window);
        QAccessibleInterface* face = Face(dialog.findChild<QWidget*>(control));
        QVERIFY(face);
        QTEST(static_cast<int>(face->role()), "role");
        if (!name.isNull()) QCOMPARE(face->text(QAccessible::Name), name);
        // Each dialog control must sit directly under the dialog.
        QCOMPARE(face->parent() ? face->parent()->object() : nullptr, &dialog);
    }

    // The main window's buttons are pressed, and their access keys told, as any.
    void mainWindowButtonsPress() {
        frmNebulor window;
        // The Pause button's caption "&Pause" makes Alt+P its access key. The key is compared in
        // native text form, so the expected string matches how the platform spells it.
        QAccessibleInterface* face = Face(window.cmdPause_Nebulor());
        QVERIFY(face && face->actionInterface());
        QCOMPARE(face->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 QStringList(QKeySequence(Qt::ALT | Qt::Key_P).toString(QKeySequence::NativeText)));
        // Pressing through the accessibility interface must work like a click. QTRY_COMPARE waits
        // in case the caption changes later, and the accessible name is the caption without its
        // ampersand.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(window.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Process"));
    }

    // While the dialog is up nothing behind it is offered the focus or a press;
    // once it is gone the buttons are offered again.
    void dialogIsModalAndTheWindowBehindIsOutOfReach() {
        frmNebulor window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Before the dialog opens, all four buttons must be offered.
        const QList<bool> all = {true, true, true, true};
        QCOMPARE(ButtonsOffered(window), all);

        bool checked = false;
        // The lambda runs while the dialog is shown, and WhileSetDataShown must report success. A
        // QVERIFY failing inside the lambda only returns from the lambda, so the checked flag
        // proves the lambda reached its end.
        QVERIFY(WhileSetDataShown(window, [&](frmSet_Refresh_Data* dialog) {
            QAccessibleInterface* face = Face(dialog);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Dialog);
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Set Data"));
            QVERIFY(face->state().modal);
            QVERIFY(!face->state().invisible);
            QCOMPARE(ButtonsOffered(window), QList<bool>({false, false, false, false}));
            checked = true;
        }));
        QVERIFY(checked);
        // Once the dialog is gone, every button must be offered again.
        QCOMPARE(ButtonsOffered(window), all);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs every slot.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
