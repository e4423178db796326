// The settings dialog's load and the commands that move its fields into the model
// all at once or leave it: Apply, OK, Cancel Changes, Defaults and the update-mode
// switch. Field-by-field editing has tests of its own.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "main_window/main_window.h"
#include "model_timer.h"
#include "rgb_colour.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/settings_dialog.h"
#include "twips.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;
using nebulor::kClassCount;
using nebulor::kOff;
using nebulor::kOn;
using nebulor::kStarsPerClass;
using nebulor::MessageBoxRequest;
using nebulor::UniverseState;

namespace {

// One row of the dialog as it was drawn: where each control sits, in twips of the
// client area, and its place in the tab order (-1: it never takes the focus).
struct Control {
    // The object name used to find the control among the dialog's children.
    const char* name;
    // The Qt class the control must inherit.
    const char* kind;
    const char* text;  // null where the load procedure puts its own text
    // Twips of the dialog's client area; lines have a height of 0.
    double left, top, width, height;
    // Only the order of these numbers counts: gaps such as 22 or 34 to 37 still sort into one
    // chain.
    int tab;
    // 0 for anything that is not a text box.
    int maxLength;  // text boxes only
};

// Lines are given as x1, y and x2 - x1.
const Control kControls[] = {
    {"cmdMinMax", "QPushButton", "&Min", 120, 120, 975, 375, 22, 0},
    {"lblBase_Refresh_Rate", "QLabel", "Base refresh rate (ms)", 1320, 120, 975, 375, -1, 0},
    {"txtBase_Refresh_Rate", "QLineEdit", nullptr, 2400, 120, 735, 375, 0, 5},
    {"lbllEVEL1_Refresh_Rate", "QLabel", "L1 refresh rate (ms)", 3360, 120, 975, 375, -1, 0},
    {"txtL1_Refresh_Rate", "QLineEdit", nullptr, 4320, 120, 735, 375, 1, 5},
    {"lblL1_DecayFactor", "QLabel", "L1 Decay Factor", 5760, 120, 855, 375, -1, 0},
    {"txtL1_DecayFactor", "QLineEdit", nullptr, 6600, 120, 615, 375, 2, 5},
    {"lblMagnification", "QLabel", "Magnification", 7680, 120, 1215, 375, -1, 0},
    {"txtMagnification", "QLineEdit", nullptr, 9000, 120, 735, 375, 3, 4},
    {"lblAlignment", "QLabel", "Entering a zero will disable refresh", 1320, 600, 3735, 255, -1, 0},
    {"chkL1_Start_At_L0_CM", "QCheckBox", "Start L1 at L0 center of mass", 120, 1200, 2415, 375, 4,
     0},
    {"chkL0_to_L1_Dynamics", "QCheckBox", "L0 to L1 Dynamics", 2640, 1200, 2415, 375, 5, 0},
    {"chkL0_Hidden", "QCheckBox", "Hide L0 transients", 4560, 1200, 1815, 375, 6, 0},
    {"cmdRefreshMode", "QPushButton", "Apply Global &Update", 6960, 1200, 2415, 375, 34, 0},
    {"chkAttract", "QLabel", "Attract", 120, 1680, 975, 375, -1, 0},
    {"txtAttract", "QLineEdit", nullptr, 720, 1680, 735, 375, 7, 4},
    {"chkRotate", "QLabel", "Rotate", 1800, 1680, 855, 375, -1, 0},
    {"txtRotate", "QLineEdit", nullptr, 2400, 1680, 615, 375, 8, 4},
    {"lblRefreshMode", "QLabel", "Now Updating lovally", 6960, 1680, 2415, 375, -1, 0},
    {"txtPwr0(0)", "QLineEdit", nullptr, 8880, 1800, 615, 375, 37, 4},
    {"lblPowerLaws", "QLabel", "The Layer 1 Power Laws", 120, 2160, 1815, 375, -1, 0},
    {"lnePowerLaws", "QFrame", nullptr, 2040, 2280, 4560, 0, -1, 0},
    {"txtPwr0(1)", "QLineEdit", nullptr, 9000, 2400, 615, 375, 38, 4},
    {"txtPwr0All", "QLineEdit", nullptr, 120, 2520, 615, 375, 9, 4},
    {"cmdSet_All_Power_Laws", "QPushButton", "&Set All", 960, 2520, 1335, 375, 10, 0},
    {"lblPwr0A", "QLabel", "A", 2520, 2580, 255, 375, -1, 0},
    {"txtPwr0A", "QLineEdit", nullptr, 2760, 2520, 615, 375, 11, 4},
    {"lblPwr0B", "QLabel", "B", 3720, 2580, 255, 375, -1, 0},
    {"txtPwr0B", "QLineEdit", nullptr, 3960, 2520, 615, 375, 13, 4},
    {"lblPwr0C", "QLabel", "C", 4920, 2580, 255, 375, -1, 0},
    {"txtPwr0C", "QLineEdit", nullptr, 5160, 2520, 615, 375, 14, 4},
    {"lblPwr0D", "QLabel", "D", 6120, 2580, 255, 375, -1, 0},
    {"txtPwr0D", "QLineEdit", nullptr, 6360, 2520, 615, 375, 15, 4},
    {"lblPwr0E", "QLabel", "E", 7560, 2580, 255, 375, -1, 0},
    {"txtPwr0E", "QLineEdit", nullptr, 7800, 2520, 615, 375, 16, 4},
    {"txtPwr0(2)", "QLineEdit", nullptr, 8520, 2880, 615, 375, 39, 4},
    {"txtPwr0(3)", "QLineEdit", nullptr, 9240, 3120, 615, 375, 40, 4},
    {"Line1", "QFrame", nullptr, 120, 3240, 6480, 0, -1, 0},
    {"cmdOK", "QPushButton", "&OK", 120, 3480, 1335, 375, 17, 0},
    {"cmdApply", "QPushButton", "&Apply", 1560, 3480, 1335, 375, 18, 0},
    {"cmdPause_Set_Refresh_Data", "QPushButton", "&Pause", 3000, 3480, 1815, 375, 19, 0},
    {"cmdCancel", "QPushButton", "&Cancel Changes", 4920, 3480, 1335, 375, 20, 0},
    {"cmdDefaults", "QPushButton", "&Defaults...", 6360, 3480, 1335, 375, 21, 0},
    {"txtPwr0(4)", "QLineEdit", nullptr, 9000, 3600, 615, 375, 41, 4},
};

// The power-law table boxes, indexed by class, which Apply writes to the main window's
// powerLawTable.
const char* const kTableFields[kClassCount] = {"txtPwr0(0)", "txtPwr0(1)", "txtPwr0(2)",
                                               "txtPwr0(3)", "txtPwr0(4)"};
// The per-class power-law boxes, indexed by class, which Apply writes to the model's Pwr0.
const char* const kClassFields[kClassCount] = {"txtPwr0A", "txtPwr0B", "txtPwr0C", "txtPwr0D",
                                               "txtPwr0E"};
// All three are checked at start-up and after Defaults.
const char* const kBoxes[] = {"chkL1_Start_At_L0_CM", "chkL0_to_L1_Dynamics", "chkL0_Hidden"};

// New texts for every text box, each different from what start-up shows. The
// halves tell rounding to even from truncation and from rounding away from zero.
struct Edit {
    // Object name of the text box to type into.
    const char* name;
    // Short enough to fit its box's maximum length, since Type reports text a box refuses.
    const char* text;
};
// "250.5" gives 250 and "-6.5" gives -6 only by rounding to even; rounding away from zero would
// give 251 and -7, and truncation of "13.5" would give 13 instead of 14.
const Edit kNewTexts[] = {
    {"txtBase_Refresh_Rate", "250.5"},  // 250
    {"txtL1_Refresh_Rate", "13.5"},     // 14
    {"txtL1_DecayFactor", "-6.5"},      // -6
    {"txtMagnification", "2.75"},
    {"txtPwr0(0)", "0.2"},
    {"txtPwr0(1)", "0.3"},
    {"txtPwr0(2)", "0.4"},
    {"txtPwr0(3)", "0.5"},
    {"txtPwr0(4)", "0.6"},
    {"txtPwr0All", "9"},
    {"txtPwr0A", "1.5"},
    {"txtPwr0B", "2.5"},
    {"txtPwr0C", "-1"},
    {"txtPwr0D", "1E3"},
    {"txtPwr0E", "3"},
    {"txtAttract", "0.05"},
    {"txtRotate", "-0.2"},
};

// Both the dialog's window title and the title of every warning it raises.
const QString kTitle = QStringLiteral("Set Data");
// Each rule is appended to a field's label to form a warning prompt, as in "L1 refresh rate (ms)"
// followed by this text.
const QString kIntervalRule = QStringLiteral(": a whole number from 0 to 65535");
const QString kDecayRule = QStringLiteral(": a whole number from -32768 to 32767");
const QString kSingleRule = QStringLiteral(": a number from -3.402823E+38 to 3.402823E+38");

// A missing name stops the whole run through qFatal, so a misspelt name cannot surface as a null
// pointer further on.
template <typename T = QWidget>
T* Find(const QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
}

// Nine significant digits tell any two floats apart, so equal texts mean equal values.
QString Exact(float value) {
    // 0.2F, for instance, gives "0.200000003", which tells it apart from any neighbouring float.
    return QString::number(static_cast<double>(value), 'g', 9);
}

// Gives "#rrggbb/#rrggbb", fill then border, for one star.
QString Colours(const nebulor::Star& star) {
    return nebulor::ToQColor(star.FillColor).name() + QLatin1Char('/') +
           nebulor::ToQColor(star.BorderColor).name();
}

// Everything Apply may write, as text so a difference shows where it is.
QStringList ModelSettings(frmNebulor& w) {
    // Covers both timers, both interval labels, the main pause caption, the three flags, the float
    // settings, each class's law and table entry, and the colours of every Level 0 star.
    const UniverseState& s = w.universe();
    QStringList out;
    out << QStringLiteral("tmr0 %1 enabled %2").arg(w.tmr0().interval()).arg(w.tmr0().isEnabled())
        << QStringLiteral("tmr1 %1 enabled %2").arg(w.tmr1().interval()).arg(w.tmr1().isEnabled())
        << w.lblInterval()->text() << w.lblIntervalL1()->text()
        << QStringLiteral("main pause ") + w.cmdPause_Nebulor()->text()
        << QStringLiteral("L1_Start_At_L0_CM %1").arg(s.L1_Start_At_L0_CM)
        << QStringLiteral("L0_to_L1_Dynamics %1").arg(s.L0_to_L1_Dynamics)
        << QStringLiteral("L0_Hidden %1").arg(s.L0_Hidden)
        << QStringLiteral("L1_DecayFactor %1").arg(s.L1_DecayFactor)
        << QStringLiteral("Magnification ") + Exact(s.Magnification)
        << QStringLiteral("Attract ") + Exact(s.Attract)
        << QStringLiteral("Rotate ") + Exact(s.Rotate);
    for (int c = 0; c < kClassCount; ++c) {
        out << QStringLiteral("Pwr0[%1] ").arg(c) + Exact(s.Pwr0[c])
            << QStringLiteral("table[%1] ").arg(c) + Exact(w.powerLawTable()[c]);
        for (int i = 0; i < kStarsPerClass; ++i) {
            out << QStringLiteral("shpStar0[%1][%2] ").arg(c).arg(i) + Colours(s.shpStar0[c][i]);
        }
    }
    return out;
}

// Every QLineEdit child by object name, so an extra or renamed box also shows up when two maps are
// compared.
QMap<QString, QString> FieldTexts(const QWidget& dialog) {
    QMap<QString, QString> texts;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        texts.insert(edit->objectName(), edit->text());
    }
    return texts;
}

// What the first opening shows: every table box reads "0" because the table starts at 0, and each
// class box reads 0.01.
QMap<QString, QString> StartUpTexts() {
    QMap<QString, QString> texts{{"txtBase_Refresh_Rate", "100"},
                                 {"txtL1_Refresh_Rate", "100"},
                                 {"txtL1_DecayFactor", "3"},
                                 {"txtMagnification", "1.25"},
                                 {"txtPwr0All", "0.01"},
                                 {"txtAttract", "0.1"},
                                 {"txtRotate", "0.1"}};
    for (const char* name : kTableFields) texts.insert(name, "0");
    for (const char* name : kClassFields) texts.insert(name, "0.01");
    return texts;
}

// Defaults differs from start-up only in the table, whose boxes read 0.01.
QMap<QString, QString> DefaultTexts() {
    QMap<QString, QString> texts = StartUpTexts();
    for (const char* name : kTableFields) texts.insert(name, "0.01");
    return texts;
}

// Types over the whole text, as a user would; false when the box did not take it.
bool Type(QLineEdit* edit, const QString& text) {
    // The whole text is selected first, so the typed characters replace it rather than join it.
    edit->selectAll();
    if (text.isEmpty()) {
        // Typing an empty string sends no keys, so Backspace is what removes the selection.
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
    // A maximum length or a refused key leaves the box holding something other than the text.
    return edit->text() == text;
}

// Checks the update-mode flag together with the two captions that follow it.
void ExpectCaptions(const frmSet_Refresh_Data& d, std::int16_t mode, const QString& button,
                    const QString& label) {
    QCOMPARE(d.Instant_Update, mode);
    QCOMPARE(Find<QPushButton>(d, "cmdRefreshMode")->text(), button);
    QCOMPARE(Find<QLabel>(d, "lblRefreshMode")->text(), label);
}

// A main window whose message boxes are recorded instead of shown and whose exit
// ends nothing, so no test can wait on a modal box or stop the run.
struct Nebulor {
    // Built before the handlers are set, since both setters act on this window.
    frmNebulor w;
    QList<MessageBoxRequest> messages;
    Nebulor() {
        // Exit does nothing, so a command that would end the program leaves the test run going.
        w.setExitHandler([] {});
        // Each request keeps its title, prompt and warning flag for the tests to check.
        w.setMessageBoxHandler(
            [this](QWidget*, const MessageBoxRequest& request) { messages.append(request); });
    }
};

// Opens the dialog the way the user does: the button shows it modally and returns
// only once it is unloaded, so the body runs from inside that modal showing.
void OpenSettings(frmNebulor& w, const std::function<void(frmSet_Refresh_Data&)>& body) {
    // Set inside the timer, so the check below shows the body ran at all.
    bool ran = false;
    // A zero-delay timer runs only once an event loop turns, here the modal loop the click below
    // enters.
    QTimer::singleShot(0, &w, [&] {
        ran = true;
        // A QPointer goes null if the dialog is deleted, so the guard never touches a dead dialog.
        QPointer<frmSet_Refresh_Data> d = w.settingsDialog();
        // A failed check returns from the body only; the modal showing must still end.
        const auto close = qScopeGuard([&d] {
            // Only a dialog still loaded is rejected; one already unloaded by OK or Cancel is left
            // alone.
            if (d && !d->isUnloaded()) d->reject();
        });
        if (d) body(*d);
    });
    // Returns only when the modal showing ends, after the body has run.
    w.cmdSet_Refresh_Data()->click();
    QVERIFY(ran);
    // Once the dialog is unloaded, the window no longer holds it.
    QVERIFY(w.settingsDialog() == nullptr);
}

// The dialog counts as active through its owner window before its own
// activation arrives, and focus changes need it to be the active window itself.
bool WaitUntilActive(QWidget& dialog) {
    // Waits up to qWaitFor's default timeout, so a dialog that never gets activated fails the
    // check rather than hanging.
    return QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
}

// For dialogs built directly in a test: the owner window must be exposed first, then the dialog is
// shown without a modal loop and waited on until it is the active window.
bool ShowAndActivate(frmNebulor& w, frmSet_Refresh_Data& d) {
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return false;
    d.show();
    return WaitUntilActive(d);
}

}  // namespace

class SettingsDialogApplyTest : public QObject {
    Q_OBJECT

private slots:
    // One row per control, named after it, so a failure names the control.
    void controlsAsDrawn_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i) {
            QTest::newRow(kControls[i].name) << i;
        }
    }
    // Geometry is compared in pixels: the row's twips are converted at the main window's logical
    // DPI, the same conversion the dialog's layout is checked against.
    void controlsAsDrawn() {
        QFETCH(int, row);
        const Control& control = kControls[row];
        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        const double dpi = n.w.logicalDpi();
        auto* widget = d.findChild<QWidget*>(QLatin1String(control.name));
        QVERIFY2(widget, control.name);
        QVERIFY2(widget->inherits(control.kind), widget->metaObject()->className());

        const QRect designed = nebulor::TwipsToPixelRect(
            {control.left, control.top, control.width, control.height}, dpi);
        // A line's designed height is 0 twips, so only its position and width are compared, not
        // its height.
        if (QLatin1String(control.kind) == QLatin1String("QFrame")) {
            QVERIFY(!widget->inherits("QLabel"));
            QCOMPARE(static_cast<QFrame*>(widget)->frameShape(), QFrame::HLine);
            QCOMPARE(widget->x(), designed.x());
            QCOMPARE(widget->y(), designed.y());
            QCOMPARE(widget->width(), designed.width());
        } else {
            QCOMPARE(widget->geometry(), designed);
        }

        if (control.text != nullptr) {
            const QString text = QString::fromUtf8(control.text);
            // Buttons, check boxes included, keep the & of their mnemonic in text().
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                QCOMPARE(button->text(), text);
            } else {
                QCOMPARE(static_cast<QLabel*>(widget)->text(), text);
            }
        }
        // Both the maximum length as designed and the one in force must equal the row's.
        if (auto* edit = qobject_cast<nebulor::FieldEdit*>(widget)) {
            QCOMPARE(edit->designedMaxLength(), control.maxLength);
            QCOMPARE(edit->maxLength(), control.maxLength);
        }
        // A control takes the focus exactly when its row gives it a tab index.
        QCOMPARE(widget->focusPolicy() == Qt::NoFocus, control.tab < 0);
    }

    // The expected order comes from sorting the focusable rows by tab index; the actual one from
    // walking the dialog's focus chain once round.
    void tabOrderAsDrawn() {
        std::vector<Control> focusable;
        std::copy_if(std::begin(kControls), std::end(kControls), std::back_inserter(focusable),
                     [](const Control& c) { return c.tab >= 0; });
        std::sort(focusable.begin(), focusable.end(),
                  [](const Control& a, const Control& b) { return a.tab < b.tab; });
        QStringList expected;
        for (const Control& c : focusable) expected << QString::fromUtf8(c.name);

        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        // Tab index 0, so the walk begins where the expected list begins.
        QWidget* start = Find(d, "txtBase_Refresh_Rate");
        QStringList chain;
        QWidget* widget = start;
        // The 500-step cap ends the walk even if the chain never returns to its start.
        for (int step = 0; step < 500; ++step) {
            // Only the dialog's direct children that take Tab focus count, so widgets nested
            // inside controls are left out.
            if (widget->parentWidget() == &d && (widget->focusPolicy() & Qt::TabFocus)) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
            if (widget == start) break;
        }
        QCOMPARE(chain, expected);
    }

    // The first opening in a run: the start-up settings, the table still at 0,
    // the caption the mode label carries until the mode is first switched.
    void firstOpeningShowsStartUpState() {
        // Every step in this test runs inside the modal showing the button opens.
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            QCOMPARE(d.windowTitle(), kTitle);
            QCOMPARE(FieldTexts(d), StartUpTexts());
            // Each box is named in the failure message.
            for (const char* box : kBoxes) QVERIFY2(Find<QCheckBox>(d, box)->isChecked(), box);
            // Instant mode, with the captions the load sets.
            ExpectCaptions(d, kOn, "Apply Global &Update", "Now Updating lovally");
            QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Pause"));
            QCOMPARE(Find<QPushButton>(d, "cmdMinMax")->text(), QStringLiteral("&Min"));

            // The load puts the focus on the base rate and selects its whole text.
            auto* base = Find<QLineEdit>(d, "txtBase_Refresh_Rate");
            QCOMPARE(QApplication::focusWidget(), base);
            QCOMPARE(base->selectionStart(), 0);
            QCOMPARE(base->selectedText(), QStringLiteral("100"));

            // The client area as designed; its outer edges 200 twips in from the
            // screen's right edge, the lower one level with the scene frame's;
            // whole pixels, so within half a pixel.
            const double dpi = n.w.logicalDpi();
            const QRect outer = d.frameGeometry();
            // Measured on the outer frame, window decorations included, since the placement rule
            // applies to the outer edges.
            const double width = nebulor::PixelsToTwips(outer.width(), dpi);
            const double height = nebulor::PixelsToTwips(outer.height(), dpi);
            // The client area itself is 10080 x 4125 twips.
            QVERIFY(std::fabs(d.width() - nebulor::TwipsToPixels(10080.0, dpi)) <= 0.5);
            QVERIFY(std::fabs(d.height() - nebulor::TwipsToPixels(4125.0, dpi)) <= 0.5);
            // Relative to the screen's own origin, so the check holds on a screen that is not at
            // (0, 0).
            const QPoint at = outer.topLeft() - n.w.screenOrigin();
            // For instance, on a screen 28800 twips wide, the left edge sits at 28800 minus the
            // dialog's outer width minus 200.
            const double left = n.w.screenTwips().Width - width - 200.0;
            const double top = n.w.sceneFrame().Height - height;
            QVERIFY2(std::fabs(at.x() - nebulor::TwipsToPixels(left, dpi)) <= 0.5,
                     qPrintable(QString::number(at.x())));
            QVERIFY2(std::fabs(at.y() - nebulor::TwipsToPixels(top, dpi)) <= 0.5,
                     qPrintable(QString::number(at.y())));
            // Cancel unloads the dialog and ends the modal showing.
            Find<QPushButton>(d, "cmdCancel")->click();
        });
        // The opening raised no message box.
        QVERIFY(n.messages.isEmpty());
    }

    // A value too long for its box is shown whole and written back unchanged.
    void loadShowsTheStateInForce() {
        Nebulor n;
        UniverseState& s = n.w.universe();
        s.L1_Start_At_L0_CM = kOff;
        s.L0_Hidden = kOff;
        s.L1_DecayFactor = -7;
        s.Magnification = 2.5F;
        s.Pwr0[nebulor::A] = 0.03F;
        s.Pwr0[nebulor::D] = 12.5F;
        // 1e-5 is shown as "1E-05", five characters, one more than the Attract box's designed
        // length of 4.
        s.Attract = 1e-5F;
        s.Rotate = -0.25F;
        // Table entries 2 and 4, classes C and D's neighbours, differ from every class law, so
        // each box shows its own source.
        n.w.powerLawTable()[2] = 0.5F;
        n.w.powerLawTable()[4] = -2.0F;
        // The top of the interval range.
        n.w.tmr0().setInterval(65535);
        n.w.tmr1().setInterval(250);

        frmSet_Refresh_Data d(n.w, &n.w);
        QMap<QString, QString> expected = StartUpTexts();
        expected["txtBase_Refresh_Rate"] = "65535";
        expected["txtL1_Refresh_Rate"] = "250";
        expected["txtL1_DecayFactor"] = "-7";
        expected["txtMagnification"] = "2.5";
        expected["txtPwr0(2)"] = "0.5";
        expected["txtPwr0(4)"] = "-2";
        // The set-all box shows class A's law.
        expected["txtPwr0All"] = "0.03";
        expected["txtPwr0A"] = "0.03";
        expected["txtPwr0D"] = "12.5";
        expected["txtAttract"] = "1E-05";
        expected["txtRotate"] = "-0.25";
        QCOMPARE(FieldTexts(d), expected);
        QVERIFY(!Find<QCheckBox>(d, "chkL1_Start_At_L0_CM")->isChecked());
        QVERIFY(Find<QCheckBox>(d, "chkL0_to_L1_Dynamics")->isChecked());
        QVERIFY(!Find<QCheckBox>(d, "chkL0_Hidden")->isChecked());
        QCOMPARE(Find<nebulor::FieldEdit>(d, "txtAttract")->designedMaxLength(), 4);
        // A newly loaded dialog is in the instant mode.
        QCOMPARE(d.Instant_Update, kOn);

        // Applies the loaded texts straight back, so any text that lost precision would change the
        // model.
        d.cmdApply_Click();
        QCOMPARE(Exact(s.Attract), Exact(1e-5F));
        QCOMPARE(Exact(s.Rotate), Exact(-0.25F));
        QCOMPARE(Exact(s.Pwr0[nebulor::D]), Exact(12.5F));
        QCOMPARE(s.L1_DecayFactor, std::int16_t{-7});
        QCOMPARE(n.w.tmr0().interval(), 65535);
        QVERIFY(n.messages.isEmpty());
    }

    // The ends of the whole-number ranges: "-32768" is one character more than the
    // decay factor's box takes, so it can only arrive from the model, and Apply
    // must take it back as it is.
    void rangeEndsShownWholeAndAppliedBack() {
        Nebulor n;
        UniverseState& s = n.w.universe();
        s.L1_DecayFactor = INT16_MIN;
        // The bottom of the interval range.
        n.w.tmr0().setInterval(0);
        n.w.tmr1().setInterval(65535);
        frmSet_Refresh_Data d(n.w, &n.w);
        QCOMPARE(Find<QLineEdit>(d, "txtL1_DecayFactor")->text(), QStringLiteral("-32768"));
        d.cmdApply_Click();
        QVERIFY(n.messages.isEmpty());
        QCOMPARE(s.L1_DecayFactor, std::int16_t{INT16_MIN});
        QCOMPARE(n.w.tmr0().interval(), 0);
        QCOMPARE(n.w.tmr1().interval(), 65535);

        // 32767 is five characters, which the box takes, but a second dialog is built so it
        // reaches the box by load, not typing.
        s.L1_DecayFactor = INT16_MAX;
        frmSet_Refresh_Data again(n.w, &n.w);
        again.cmdApply_Click();
        QVERIFY(n.messages.isEmpty());
        QCOMPARE(s.L1_DecayFactor, std::int16_t{INT16_MAX});
    }

    void applyWritesEveryTarget_data() {
        QTest::addColumn<bool>("instant");
        QTest::newRow("instant update mode") << true;
        QTest::newRow("global update mode") << false;
    }
    void applyWritesEveryTarget() {
        QFETCH(bool, instant);
        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        QVERIFY(ShowAndActivate(n.w, d));
        auto* mode = Find<QPushButton>(d, "cmdRefreshMode");
        // Switched to the global mode before typing, so the snapshot check below can see that the
        // edits alone write nothing.
        mode->click();  // typing in the global mode applies nothing on its own
        QCOMPARE(d.Instant_Update, kOff);

        const QStringList before = ModelSettings(n.w);
        for (const Edit& e : kNewTexts) QVERIFY2(Type(Find<QLineEdit>(d, e.name), e.text), e.name);
        for (const char* box : kBoxes) Find<QCheckBox>(d, box)->setChecked(false);
        // Typing and unchecking in the global mode leave every target as it was.
        QCOMPARE(ModelSettings(n.w), before);
        if (instant) {
            // Switched back so the instant row applies from the instant mode; the Apply below must
            // write every target in either mode.
            mode->click();
            QCOMPARE(d.Instant_Update, kOn);
        }

        Find<QPushButton>(d, "cmdApply")->click();
        const UniverseState& s = n.w.universe();
        // "250.5" read as 250.
        QCOMPARE(n.w.tmr0().interval(), 250);
        // "13.5" read as 14.
        QCOMPARE(n.w.tmr1().interval(), 14);
        // The label carries two blanks on each side of the "=" and before "ms".
        QCOMPARE(n.w.lblInterval()->text(), QStringLiteral("Base refresh rate  =  250  ms"));
        QCOMPARE(n.w.lblIntervalL1()->text(), QStringLiteral("Level 1 refresh rate  =  14  ms"));
        QCOMPARE(s.L1_Start_At_L0_CM, kOff);
        QCOMPARE(s.L0_to_L1_Dynamics, kOff);
        QCOMPARE(s.L0_Hidden, kOff);
        // "-6.5" read as -6.
        QCOMPARE(s.L1_DecayFactor, std::int16_t{-6});
        QCOMPARE(Exact(s.Magnification), Exact(2.75F));
        // Apply takes the class laws from the five class boxes, not from the set-all box, whose
        // typed "9" appears in neither array.
        const float table[kClassCount] = {0.2F, 0.3F, 0.4F, 0.5F, 0.6F};
        // "1E3" is read as 1000.
        const float laws[kClassCount] = {1.5F, 2.5F, -1.0F, 1000.0F, 3.0F};
        for (int k = 0; k < kClassCount; ++k) {
            QCOMPARE(Exact(n.w.powerLawTable()[k]), Exact(table[k]));
            QCOMPARE(Exact(s.Pwr0[k]), Exact(laws[k]));
        }
        QCOMPARE(Exact(s.Attract), Exact(0.05F));
        QCOMPARE(Exact(s.Rotate), Exact(-0.2F));
        // Apply enables both timers and shows "&Pause" in both pause buttons.
        QVERIFY(n.w.tmr0().isEnabled() && n.w.tmr1().isEnabled());
        QCOMPARE(n.w.cmdPause_Nebulor()->text(), QStringLiteral("&Pause"));
        QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Pause"));
        // After Apply the focus moves to OK.
        QCOMPARE(QApplication::focusWidget(), Find(d, "cmdOK"));
        // Apply leaves the dialog loaded and on screen.
        QVERIFY(!d.isUnloaded());
        QVERIFY(n.messages.isEmpty());
    }

    // Paused from the main window, so the dialog opens showing "&Process".
    void applyResumesAPausedModel() {
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        // Pausing from the main window disables both timers.
        n.w.cmdPause_Nebulor()->click();
        QVERIFY(!n.w.tmr0().isEnabled() && !n.w.tmr1().isEnabled());
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            // The dialog's own pause button follows the paused state when it loads.
            QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Process"));
            Find<QPushButton>(d, "cmdApply")->click();
            QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Pause"));
            QCOMPARE(n.w.cmdPause_Nebulor()->text(), QStringLiteral("&Pause"));
            QVERIFY(!d.isUnloaded());
            Find<QPushButton>(d, "cmdCancel")->click();
        });
        // After the dialog is closed the timers are still enabled and running.
        QVERIFY(n.w.tmr0().isEnabled() && n.w.tmr0().isRunning());
        QVERIFY(n.w.tmr1().isEnabled() && n.w.tmr1().isRunning());
        QCOMPARE(n.w.cmdPause_Nebulor()->text(), QStringLiteral("&Pause"));
    }

    void applyZeroBaseRateStopsBaseTicks() {
        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        QVERIFY(ShowAndActivate(n.w, d));
        QVERIFY(Type(Find<QLineEdit>(d, "txtBase_Refresh_Rate"), "0"));
        Find<QPushButton>(d, "cmdApply")->click();
        // An interval of 0 leaves the base timer enabled but not running.
        QCOMPARE(n.w.tmr0().interval(), 0);
        QVERIFY(n.w.tmr0().isEnabled());
        QVERIFY(!n.w.tmr0().isRunning());
        QCOMPARE(n.w.lblInterval()->text(), QStringLiteral("Base refresh rate  =  0  ms"));
        // The Level 1 timer keeps running, unaffected by the base rate.
        QVERIFY(n.w.tmr1().isRunning());
        QVERIFY(n.messages.isEmpty());
    }

    // Every Level 0 star changes colour at once, those on show and those not.
    void applyPaintsLevel0StarsFromHideBox() {
        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        UniverseState& s = n.w.universe();
        const QColor background = nebulor::ToQColor(n.w.sceneBackground());
        for (int c = 0; c < kClassCount; ++c) {
            // No class colour equals the background, so the two halves below cannot both pass by
            // the same colour.
            QVERIFY(nebulor::ToQColor(nebulor::ClassColour(c)) != background);
        }
        // One star shown and one not, so both kinds are covered by the loops below.
        s.shpStar0[nebulor::C][3].Visible = true;
        s.shpStar0[nebulor::A][9].Visible = false;
        auto* hidden = Find<QCheckBox>(d, "chkL0_Hidden");
        auto* apply = Find<QPushButton>(d, "cmdApply");

        // Unchecked: every star gets its class colour for both fill and border.
        hidden->setChecked(false);
        apply->click();
        QCOMPARE(s.L0_Hidden, kOff);
        for (int c = 0; c < kClassCount; ++c) {
            const QColor colour = nebulor::ToQColor(nebulor::ClassColour(c));
            for (int i = 0; i < kStarsPerClass; ++i) {
                QCOMPARE(nebulor::ToQColor(s.shpStar0[c][i].FillColor), colour);
                QCOMPARE(nebulor::ToQColor(s.shpStar0[c][i].BorderColor), colour);
            }
        }

        // Checked: every star takes the background colour, fill and border.
        hidden->setChecked(true);
        apply->click();
        QCOMPARE(s.L0_Hidden, kOn);
        for (const auto& stars : s.shpStar0) {
            for (const nebulor::Star& star : stars) {
                QCOMPARE(nebulor::ToQColor(star.FillColor), background);
                QCOMPARE(nebulor::ToQColor(star.BorderColor), background);
            }
        }
    }

    void okAppliesAndUnloads() {
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        // OK must enable the Level 1 timer again, as the check after the dialog closes shows.
        n.w.tmr1().setEnabled(false);
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            QVERIFY(Type(Find<QLineEdit>(d, "txtMagnification"), "3"));
            QVERIFY(Type(Find<QLineEdit>(d, "txtL1_DecayFactor"), "8"));
            Find<QPushButton>(d, "cmdOK")->click();
            // OK unloads the dialog and hides it.
            QVERIFY(d.isUnloaded());
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(Exact(n.w.universe().Magnification), Exact(3.0F));
        QCOMPARE(n.w.universe().L1_DecayFactor, std::int16_t{8});
        QVERIFY(n.w.tmr1().isEnabled());
        QVERIFY(n.messages.isEmpty());
    }

    // What Apply wrote stays, and so does a pause made after it.
    void cancelChangesTakesNothingBack_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelChangesTakesNothingBack() {
        QFETCH(bool, byEscape);
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        QStringList atCancel;
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            // The global mode, so the typing below writes nothing until a command applies it.
            Find<QPushButton>(d, "cmdRefreshMode")->click();
            QVERIFY(Type(Find<QLineEdit>(d, "txtMagnification"), "2"));
            // This Apply writes a magnification of 2, which Cancel must not undo.
            Find<QPushButton>(d, "cmdApply")->click();
            // A pause after Apply, which Cancel must also leave in place.
            d.cmdPause_Set_Refresh_Data()->click();
            QVERIFY(!n.w.tmr0().isEnabled());
            // Typed after the Apply and never applied, so the model keeps decay 3, the L1 rate and
            // the hide flag as they were.
            QVERIFY(Type(Find<QLineEdit>(d, "txtL1_DecayFactor"), "9"));
            QVERIFY(Type(Find<QLineEdit>(d, "txtL1_Refresh_Rate"), "300"));
            Find<QCheckBox>(d, "chkL0_Hidden")->setChecked(false);
            // Taken at the moment of cancelling; the model must still match it afterwards.
            atCancel = ModelSettings(n.w);
            if (byEscape) {
                // Escape is sent to the focused widget, as a key press by the user would be.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                Find<QPushButton>(d, "cmdCancel")->click();
            }
            // QTRY waits in case unloading happens only once queued events are handled.
            QTRY_VERIFY(d.isUnloaded());
        });
        // A check that failed inside the body has already failed the test; the checks below would
        // only add more failures.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ModelSettings(n.w), atCancel);
        QCOMPARE(Exact(n.w.universe().Magnification), Exact(2.0F));
        // The start-up decay factor of 3.
        QCOMPARE(n.w.universe().L1_DecayFactor, std::int16_t{3});
        // The pause made inside the dialog outlasts it.
        QVERIFY(!n.w.tmr0().isEnabled() && !n.w.tmr1().isEnabled());
        QCOMPARE(n.w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
    }

    void modeSwitchTogglesCaptions() {
        Nebulor n;
        frmSet_Refresh_Data d(n.w, &n.w);
        ExpectCaptions(d, kOn, "Apply Global &Update", "Now Updating lovally");
        auto* mode = Find<QPushButton>(d, "cmdRefreshMode");
        auto* label = Find<QLabel>(d, "lblRefreshMode");
        // Each new caption keeps to its control: a smaller font rather than a cut.
        const auto fits = [&] {
            // Measured with the mnemonic's & handled, as the button paints it, against a
            // practically unbounded rectangle.
            const QRectF button =
                QFontMetricsF(mode->font())
                    .boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextShowMnemonic, mode->text());
            // The label's text is wrapped to its width, then checked against its height and width.
            const QRectF text = QFontMetricsF(label->font())
                                    .boundingRect(QRectF(0, 0, label->width(), 1e6),
                                                  Qt::TextWordWrap, label->text());
            return button.width() <= mode->width() && text.height() <= label->height() &&
                   text.width() <= label->width();
        };
        QVERIFY(fits());
        mode->click();
        // The global mode, with captions naming the instant mode as the one the button switches
        // to.
        ExpectCaptions(d, kOff, "Apply Instant &Update", "Now Updating Globally");
        QVERIFY(fits());
        mode->click();
        // Switching back gives a label text different from the one the load sets.
        ExpectCaptions(d, kOn, "Apply Global &Update", "Now Updateing Locally");
        QVERIFY(fits());
        mode->click();
        ExpectCaptions(d, kOff, "Apply Instant &Update", "Now Updating Globally");
        QVERIFY(fits());
    }

    void defaultsFillFieldsInTheGlobalMode_data() {
        QTest::addColumn<bool>("startGlobal");
        QTest::newRow("from the instant mode") << false;
        QTest::newRow("from the global mode") << true;
    }
    void defaultsFillFieldsInTheGlobalMode() {
        // Defaults must switch to the global mode from either starting mode.
        QFETCH(bool, startGlobal);
        Nebulor n;
        UniverseState& s = n.w.universe();
        // Every setting and both intervals are moved off their defaults, so each default box shows
        // a change.
        s.L1_Start_At_L0_CM = kOff;
        s.L0_to_L1_Dynamics = kOff;
        s.L0_Hidden = kOff;
        s.L1_DecayFactor = 5;
        s.Magnification = 2.0F;
        for (float& law : s.Pwr0) law = 0.5F;
        s.Attract = 0.2F;
        s.Rotate = 0.3F;
        n.w.tmr0().setInterval(40);
        n.w.tmr1().setInterval(50);

        frmSet_Refresh_Data d(n.w, &n.w);
        QVERIFY(ShowAndActivate(n.w, d));
        if (startGlobal) Find<QPushButton>(d, "cmdRefreshMode")->click();
        auto* rotate = Find<QLineEdit>(d, "txtRotate");
        // Focus sits on Rotate, away from where Defaults puts it.
        rotate->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), rotate);
        // Taken before the edit, so the final check proves neither the edit nor Defaults reached
        // the model.
        const QStringList before = ModelSettings(n.w);
        // The mode switches before the focus moves, so this text is never applied.
        QVERIFY(Type(rotate, "0.9"));

        // Defaults switches to the global mode, fills every field and checks every box.
        Find<QPushButton>(d, "cmdDefaults")->click();
        ExpectCaptions(d, kOff, "Apply Instant &Update", "Now Updating Globally");
        QCOMPARE(FieldTexts(d), DefaultTexts());
        for (const char* box : kBoxes) QVERIFY2(Find<QCheckBox>(d, box)->isChecked(), box);
        auto* base = Find<QLineEdit>(d, "txtBase_Refresh_Rate");
        // Focus returns to the base rate with its whole text selected, as on load.
        QCOMPARE(QApplication::focusWidget(), base);
        QCOMPARE(base->selectionStart(), 0);
        QCOMPARE(base->selectedText(), QStringLiteral("100"));
        // Defaults fills fields only; nothing reaches the model.
        QCOMPARE(ModelSettings(n.w), before);
        QVERIFY(n.messages.isEmpty());
    }

    void defaultsThenCancelKeepsTheOldValues() {
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        UniverseState& s = n.w.universe();
        s.L0_to_L1_Dynamics = kOff;
        s.L1_DecayFactor = 9;
        s.Magnification = 2.5F;
        s.Pwr0[nebulor::B] = 0.2F;
        s.Attract = 0.5F;
        // Sets every table entry through the writable range loop.
        for (float& entry : n.w.powerLawTable()) entry = 0.3F;
        n.w.tmr1().setInterval(250);
        const QStringList before = ModelSettings(n.w);

        // What the dialog must load from the model as set above.
        QMap<QString, QString> old = StartUpTexts();
        old["txtL1_Refresh_Rate"] = "250";
        old["txtL1_DecayFactor"] = "9";
        old["txtMagnification"] = "2.5";
        old["txtPwr0B"] = "0.2";
        old["txtAttract"] = "0.5";
        for (const char* name : kTableFields) old[name] = "0.3";

        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            QCOMPARE(FieldTexts(d), old);
            Find<QPushButton>(d, "cmdDefaults")->click();
            // The fields now show the defaults, which Cancel below must discard.
            QCOMPARE(FieldTexts(d), DefaultTexts());
            Find<QPushButton>(d, "cmdCancel")->click();
        });
        if (QTest::currentTestFailed()) return;
        // The model is unchanged by Defaults followed by Cancel.
        QCOMPARE(ModelSettings(n.w), before);

        // A second opening loads from the model again: the old texts, the unchecked box, and the
        // instant mode with the load's caption.
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            QCOMPARE(FieldTexts(d), old);
            QVERIFY(!Find<QCheckBox>(d, "chkL0_to_L1_Dynamics")->isChecked());
            ExpectCaptions(d, kOn, "Apply Global &Update", "Now Updating lovally");
            Find<QPushButton>(d, "cmdCancel")->click();
        });
    }

    // The table starts at 0 though its default is 0.01.
    void defaultsThenApplyFillsThePowerLawTable() {
        Nebulor n;
        // The table starts at 0 everywhere.
        for (float entry : n.w.powerLawTable()) QCOMPARE(Exact(entry), Exact(0.0F));
        frmSet_Refresh_Data d(n.w, &n.w);
        Find<QPushButton>(d, "cmdDefaults")->click();
        Find<QPushButton>(d, "cmdApply")->click();
        for (int k = 0; k < kClassCount; ++k) {
            // After Defaults and Apply both the table and every class law read 0.01.
            QCOMPARE(Exact(n.w.powerLawTable()[k]), Exact(0.01F));
            QCOMPARE(Exact(n.w.universe().Pwr0[k]), Exact(0.01F));
        }
        QVERIFY(n.messages.isEmpty());
    }

    // Every other field holds a new value and the model is paused, so a partial
    // apply would show in the settings, the star colours, the timers or a caption.
    void refusedFieldAppliesNothing_data() {
        // The field typed with a refused text.
        QTest::addColumn<QString>("field");
        // The refused text; each fits the field's box.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("laterBad");  // a field after it, also refused
        // The full warning prompt: the field's label followed by its rule.
        QTest::addColumn<QString>("prompt");
        const QString l1 = QStringLiteral("L1 refresh rate (ms)") + kIntervalRule;
        const QString decay = QStringLiteral("L1 Decay Factor") + kDecayRule;
        QTest::newRow("L1 rate: letters") << "txtL1_Refresh_Rate"
                                          << "abc" << QString() << l1;
        QTest::newRow("L1 rate: empty") << "txtL1_Refresh_Rate" << QString() << QString() << l1;
        QTest::newRow("L1 rate: above 65535") << "txtL1_Refresh_Rate"
                                              << "65536" << QString() << l1;
        QTest::newRow("L1 rate: negative") << "txtL1_Refresh_Rate"
                                           << "-1" << QString() << l1;
        QTest::newRow("decay: above 32767") << "txtL1_DecayFactor"
                                            << "32768" << QString() << decay;
        // "-4e4" is -40000, below -32768.
        QTest::newRow("decay: below -32768") << "txtL1_DecayFactor"
                                             << "-4e4" << QString() << decay;
        QTest::newRow("decay: decimal comma") << "txtL1_DecayFactor"
                                              << "1,5" << QString() << decay;
        QTest::newRow("magnification: beyond single")
            << "txtMagnification"
            << "1e39" << QString() << QStringLiteral("Magnification") + kSingleRule;
        QTest::newRow("magnification: nan")
            << "txtMagnification"
            << "nan" << QString() << QStringLiteral("Magnification") + kSingleRule;
        QTest::newRow("Attract: inf")
            << "txtAttract"
            << "inf" << QString() << QStringLiteral("Attract") + kSingleRule;
        QTest::newRow("Rotate: empty")
            << "txtRotate" << QString() << QString() << QStringLiteral("Rotate") + kSingleRule;
        // Table boxes are named in prompts as "Unused power-law table" with their class.
        QTest::newRow("table D: beyond single")
            << "txtPwr0(3)"
            << "1e99" << QString() << QStringLiteral("Unused power-law table, class D") + kSingleRule;
        QTest::newRow("class C: letter")
            << "txtPwr0C"
            << "x" << QString() << QStringLiteral("The Layer 1 Power Laws, C") + kSingleRule;
        QTest::newRow("class E: sign only")
            << "txtPwr0E"
            << "-" << QString() << QStringLiteral("The Layer 1 Power Laws, E") + kSingleRule;
        // Two refused fields: only the first in the checking order, the decay factor, is reported.
        QTest::newRow("decay before Rotate") << "txtL1_DecayFactor"
                                             << "32768"
                                             << "txtRotate" << decay;
        // The table box for class E is checked before class A's law.
        QTest::newRow("table E before class A")
            << "txtPwr0(4)"
            << "nan"
            << "txtPwr0A" << QStringLiteral("Unused power-law table, class E") + kSingleRule;
        // The L1 rate is checked before the table.
        QTest::newRow("L1 rate before table") << "txtL1_Refresh_Rate"
                                              << "-1"
                                              << "txtPwr0(0)" << l1;
    }
    void refusedFieldAppliesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, laterBad);
        QFETCH(QString, prompt);
        // Where the locale's decimal point is a comma, "1,5" would not be refused, so the row does
        // not apply.
        if (text.contains(QLatin1Char(',')) &&
            QLocale::system().decimalPoint() == QLatin1String(","))
            QSKIP("the system locale reads a comma as the decimal point");
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        // Paused, so an Apply that went ahead would resume the model and change the pause
        // captions.
        n.w.cmdPause_Nebulor()->click();
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            // The global mode, so the typing below writes nothing on its own.
            Find<QPushButton>(d, "cmdRefreshMode")->click();
            for (const Edit& e : kNewTexts) {
                QVERIFY2(Type(Find<QLineEdit>(d, e.name), e.text), e.name);
            }
            for (const char* box : kBoxes) Find<QCheckBox>(d, box)->setChecked(false);
            auto* refused = Find<QLineEdit>(d, field);
            // The box must take the text; the refusal must come from the command, not the box.
            QVERIFY(Type(refused, text));
            // A second refused text in a later field, for the rows that have one.
            if (!laterBad.isEmpty()) QVERIFY(Type(Find<QLineEdit>(d, laterBad), "abc"));
            // Taken after all the typing, since none of it writes anything in the global mode.
            const QStringList before = ModelSettings(n.w);
            // The focus is still where the load put it; the refusal moves it.
            QCOMPARE(QApplication::focusWidget(), Find(d, "txtBase_Refresh_Rate"));

            // Both commands are tried in turn and each must refuse.
            for (const char* command : {"cmdApply", "cmdOK"}) {
                // Deselected first, so the selection checked below can only come from the refusal.
                refused->deselect();
                // Cleared so each command's messages are counted on their own.
                n.messages.clear();
                Find<QPushButton>(d, command)->click();
                // One warning per command, naming only the first refused field.
                QCOMPARE(n.messages.size(), 1);
                QCOMPARE(n.messages[0].title, kTitle);
                QCOMPARE(n.messages[0].prompt, prompt);
                QVERIFY(n.messages[0].warning);
                // Nothing is written, not even the fields checked before the refused one.
                QCOMPARE(ModelSettings(n.w), before);
                // The pause caption still reads "&Process", so the model was not resumed.
                QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Process"));
                // The refusal moves the focus to the refused field and selects its whole text.
                QCOMPARE(QApplication::focusWidget(), refused);
                QCOMPARE(refused->text(), text);
                QCOMPARE(refused->selectedText(), text);
                // The dialog stays loaded and on screen, OK included; the command name labels any
                // failure.
                QVERIFY2(!d.isUnloaded() && d.isVisible(), command);
            }
            Find<QPushButton>(d, "cmdCancel")->click();
        });
    }
    // In the global mode, so only OK itself can have written the fields. OK
    // moves the focus from the field the key was pressed in.
    void enterRunsOkEscapeRunsCancel_data() {
        // The field that holds the focus when the key is pressed.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        // A line that ModelSettings must contain once the dialog closes; empty when nothing may be
        // written.
        QTest::addColumn<QString>("written");  // the field's target after OK
        const int enter = Qt::Key_Return;
        // Exact(3.0F) gives "3", so the line reads "Magnification 3".
        QTest::newRow("Enter in Magnification") << "txtMagnification" << enter << "Magnification 3";
        QTest::newRow("Escape in Magnification")
            << "txtMagnification" << static_cast<int>(Qt::Key_Escape) << QString();
        // Class C is index 2 of Pwr0.
        QTest::newRow("Enter in the class C power law") << "txtPwr0C" << enter << "Pwr0[2] 3";
    }
    void enterRunsOkEscapeRunsCancel() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, written);
        Nebulor n;
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        const QStringList before = ModelSettings(n.w);
        OpenSettings(n.w, [&](frmSet_Refresh_Data& d) {
            QVERIFY(WaitUntilActive(d));
            // The global mode, so the typing writes nothing before the key.
            Find<QPushButton>(d, "cmdRefreshMode")->click();
            auto* edit = Find<QLineEdit>(d, field);
            // Focus is on the field under test before any typing.
            edit->setFocus(Qt::OtherFocusReason);
            QCOMPARE(QApplication::focusWidget(), edit);
            QVERIFY(Type(edit, "3"));
            // Typed into Rotate without moving the focus, so OK must write a field that does not
            // hold the focus as well.
            QVERIFY(Type(Find<QLineEdit>(d, "txtRotate"), "0.5"));
            // The key goes to the focused field.
            QTest::keyClick(edit, static_cast<Qt::Key>(key));
            // QTRY waits in case unloading happens only once queued events are handled.
            QTRY_VERIFY(d.isUnloaded());
        });
        if (QTest::currentTestFailed()) return;
        // After Escape the whole model is unchanged.
        if (written.isEmpty()) {
            QCOMPARE(ModelSettings(n.w), before);
        } else {
            const QStringList after = ModelSettings(n.w);
            // On a miss, every model line is printed, one per line.
            QVERIFY2(after.contains(written), qPrintable(after.join(QLatin1Char('\n'))));
            // OK also wrote Rotate, a field other than the one the key was pressed in.
            QCOMPARE(Exact(n.w.universe().Rotate), Exact(0.5F));
        }
    }
};

// A full application, since the dialog and the main window are widgets.
QTEST_MAIN(SettingsDialogApplyTest)
#include "settings_dialog_apply_test.moc"
