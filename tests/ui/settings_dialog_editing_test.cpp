// The settings dialog while it is edited: the base refresh rate check, the
// instant update of each field as the focus leaves it, refused fields, Set All,
// the dialog's own pause button and Min and Max.
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "main_window/main_window.h"
#include "model_timer.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/settings_dialog.h"
#include "twips.h"

using nebulor::FieldEdit;
using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;
using nebulor::kClassCount;
using nebulor::kOff;
using nebulor::kOn;
using nebulor::kStarsPerClass;
using nebulor::MessageBoxRequest;
using nebulor::Rgb;

namespace {

// Expected prompt of every recorded base refresh rate request, compared whole; the '\r' joins its
// two lines, and realBoxForDeletedBaseRate looks for each half separately with contains.
const QString kBaseRatePrompt =
    QStringLiteral("Enter a number from 0 to 65535\rA '0' will set disable base refresh");

// The title the base refresh rate box must carry at this moment.
QString DateTimeTitle() {
    // Built from the system locale's short date and time formats, so it only has minute precision;
    // callers take one title before and one after the keys are typed, and accept either, in case
    // the clock crosses a minute in between.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), QLocale::ShortFormat);
}

// Main window caption expected for a base interval, two spaces on each side of '=' and before
// "ms"; for 250 it gives "Base refresh rate  =  250  ms". Expect writes it into lblInterval, so a
// base rate change must update the label as well as the timer.
QString BaseRateCaption(int interval) {
    return QStringLiteral("Base refresh rate  =  %1  ms").arg(interval);
}

QString Level1RateCaption(int interval) {
    return QStringLiteral("Level 1 refresh rate  =  %1  ms").arg(interval);
}

// Each channel becomes two lowercase hex digits padded with '0', so Red 255, Green 8, Blue 0 gives
// "#ff0800"; equal colours always give equal strings, which lets level0Colours drop duplicates
// with a plain contains.
QString ColourText(Rgb c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.Red, 2, 16, QLatin1Char('0'))
        .arg(c.Green, 2, 16, QLatin1Char('0'))
        .arg(c.Blue, 2, 16, QLatin1Char('0'));
}

// Everything outside the dialog that an edit could reach. Compared as text so a
// failure shows which target moved.
struct Targets {
    // Intervals read straight from the main window's two timers, so an edit that reached a timer
    // but not its label, or the other way round, shows as a mismatch.
    int tmr0Interval = 0;
    int tmr1Interval = 0;
    // Enabled is kept apart from running: the pause button clears enabled, while a base rate of 0
    // leaves the timer enabled but not running.
    bool tmr0Enabled = false;
    bool tmr1Enabled = false;
    QString lblInterval;
    QString lblIntervalL1;
    QString mainPause;
    float Magnification = 0.0F;
    std::array<float, kClassCount> Pwr0{};
    float Attract = 0.0F;
    float Rotate = 0.0F;
    // The three 16-bit flags are compared as numbers, so the tests set them with kOn and kOff.
    std::int16_t L1_Start_At_L0_CM = 0;
    std::int16_t L0_to_L1_Dynamics = 0;
    std::int16_t L0_Hidden = 0;
    std::int16_t L1_DecayFactor = 0;
    // Copy of the main window's power-law table, one entry per class; Table0 + k in the Target
    // enum addresses entry k.
    std::array<float, kClassCount> table{};
    // Per class, the distinct fill and border colours of its ten Level 0 stars.
    std::array<QStringList, kClassCount> level0Colours;

    // Snapshot of every target at this moment; for the colours it walks each star of each class,
    // fill first then border, and appends a colour only the first time it is seen, so ten stars
    // that all share one colour give a one-entry list.
    static Targets Of(frmNebulor& w) {
        Targets t;
        t.tmr0Interval = w.tmr0().interval();
        t.tmr1Interval = w.tmr1().interval();
        t.tmr0Enabled = w.tmr0().isEnabled();
        t.tmr1Enabled = w.tmr1().isEnabled();
        t.lblInterval = w.lblInterval()->text();
        t.lblIntervalL1 = w.lblIntervalL1()->text();
        t.mainPause = w.cmdPause_Nebulor()->text();
        const nebulor::UniverseState& s = w.universe();
        t.Magnification = s.Magnification;
        for (int c = 0; c < kClassCount; ++c) t.Pwr0[c] = s.Pwr0[c];
        t.Attract = s.Attract;
        t.Rotate = s.Rotate;
        t.L1_Start_At_L0_CM = s.L1_Start_At_L0_CM;
        t.L0_to_L1_Dynamics = s.L0_to_L1_Dynamics;
        t.L0_Hidden = s.L0_Hidden;
        t.L1_DecayFactor = s.L1_DecayFactor;
        t.table = w.powerLawTable();
        for (int c = 0; c < kClassCount; ++c) {
            for (const nebulor::Star& star : s.shpStar0[c]) {
                for (const Rgb colour : {star.FillColor, star.BorderColor}) {
                    const QString text = ColourText(colour);
                    if (!t.level0Colours[c].contains(text)) t.level0Colours[c] << text;
                }
            }
        }
        return t;
    }

    // Floats print with 9 significant digits, enough to tell any two distinct single-precision
    // values apart, so even a last-bit change makes the strings differ; all entries join on "; "
    // so a failed QCOMPARE prints one line naming the target that moved.
    QString Describe() const {
        const auto single = [](float v) { return QString::number(double(v), 'g', 9); };
        QStringList out;
        out << QStringLiteral("tmr0 %1 %2")
                   .arg(tmr0Interval)
                   .arg(QLatin1String(tmr0Enabled ? "on" : "off"))
            << QStringLiteral("tmr1 %1 %2")
                   .arg(tmr1Interval)
                   .arg(QLatin1String(tmr1Enabled ? "on" : "off"))
            << lblInterval << lblIntervalL1 << QStringLiteral("main pause ") + mainPause
            << QStringLiteral("Magnification ") + single(Magnification);
        for (int c = 0; c < kClassCount; ++c) {
            // Classes are named by letter from 'A' upward, the same letters the txtPwr0A-style
            // field names use.
            out << QStringLiteral("Pwr0%1 ").arg(QChar('A' + c)) + single(Pwr0[c]);
        }
        out << QStringLiteral("Attract ") + single(Attract)
            << QStringLiteral("Rotate ") + single(Rotate)
            << QStringLiteral("L1_Start_At_L0_CM %1").arg(L1_Start_At_L0_CM)
            << QStringLiteral("L0_to_L1_Dynamics %1").arg(L0_to_L1_Dynamics)
            << QStringLiteral("L0_Hidden %1").arg(L0_Hidden)
            << QStringLiteral("L1_DecayFactor %1").arg(L1_DecayFactor);
        for (int k = 0; k < kClassCount; ++k) {
            out << QStringLiteral("table[%1] ").arg(k) + single(table[k]);
        }
        for (int c = 0; c < kClassCount; ++c) {
            out << QStringLiteral("L0 %1 ").arg(QChar('A' + c)) +
                       level0Colours[c].join(QLatin1Char('/'));
        }
        return out.join(QStringLiteral("; "));
    }
};

// The one target a row's field writes.
enum Target {
    // Values from BaseInterval through Rotate name single targets; Table0 onward names table
    // entries by position and ClassPwr0A onward names Pwr0 entries by class, each run kClassCount
    // long, so an int from a data row converts back by subtraction.
    BaseInterval,
    Level1Interval,
    DecayFactor,
    Magnification,
    Attract,
    Rotate,
    Table0,                             // .. Table0 + 4
    ClassPwr0A = Table0 + kClassCount,  // .. ClassPwr0A + 4
};

// Turns a snapshot into the one expected after a single field is applied: only the named target
// changes, so any extra change the dialog makes still fails the comparison. Past Rotate, a target
// at or beyond ClassPwr0A writes Pwr0, anything lower writes the table, so Table0 + 2 sets
// table[2].
void Expect(Targets& t, int target, double value) {
    switch (target) {
        case BaseInterval:
            // int(value) truncates, so rows must pass the already rounded interval, as "base rate,
            // half to even" passes 2.0 for the typed "2.5".
            t.tmr0Interval = int(value);
            t.lblInterval = BaseRateCaption(int(value));
            return;
        case Level1Interval:
            t.tmr1Interval = int(value);
            t.lblIntervalL1 = Level1RateCaption(int(value));
            return;
        case DecayFactor:
            // The cast keeps the value only while it fits 16 bits; rows pass values such as -7 and
            // 4 that fit.
            t.L1_DecayFactor = std::int16_t(value);
            return;
        case Magnification:
            t.Magnification = float(value);
            return;
        case Attract:
            t.Attract = float(value);
            return;
        case Rotate:
            t.Rotate = float(value);
            return;
        default:
            break;
    }
    // The enum places ClassPwr0A after the whole table run, so one comparison is enough to pick
    // the array.
    if (target >= ClassPwr0A) {
        t.Pwr0[target - ClassPwr0A] = float(value);
    } else {
        t.table[target - Table0] = float(value);
    }
}

// With L0_Hidden turned off, each class's Level 0 stars are expected to show a single colour,
// nebulor::ClassColour(c), for fill and border alike, replacing whatever they showed while hidden.
void ClassColoursShown(Targets& t) {
    for (int c = 0; c < kClassCount; ++c) {
        t.level0Colours[c] = QStringList{ColourText(nebulor::ClassColour(c))};
    }
}

// What the dialog's own controls hold, by name.
QMap<QString, QString> DialogContents(const frmSet_Refresh_Data& d) {
    // Keyed by objectName; QMap keeps its keys sorted, so two maps built from the same controls
    // join in the same order. A check box is stored as "1" or "0" so it fits next to the field
    // texts.
    QMap<QString, QString> out;
    for (const FieldEdit* f : d.findChildren<FieldEdit*>()) out[f->objectName()] = f->text();
    for (const QCheckBox* box : d.findChildren<QCheckBox*>()) {
        out[box->objectName()] = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return out;
}

// Joining the sorted map makes a single string, so one QCOMPARE checks every control at once and
// its failure message lists them all.
QString Joined(const QMap<QString, QString>& contents) {
    QStringList out;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        out << it.key() + QLatin1Char('=') + it.value();
    }
    return out.join(QStringLiteral("; "));
}

// The Level 0 stars as the base tick leaves them: which are alive and where.
QString Level0Picture(const nebulor::UniverseState& s) {
    // Each star contributes its Visible flag and position, class by class and index by index, so
    // two pictures taken a tick apart differ as soon as the base tick moves or hides any star.
    QStringList out;
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            const nebulor::Star& star = s.shpStar0[c][i];
            out << QStringLiteral("%1 %2,%3").arg(star.Visible).arg(star.Left).arg(star.Top);
        }
    }
    return out.join(QLatin1Char(';'));
}

bool WholeTextSelected(const QLineEdit* f) {
    // selectionStart() is -1 when nothing is selected, so an empty field or one whose cursor
    // merely sits at the start counts as not selected.
    return f->selectionStart() == 0 && f->selectedText() == f->text();
}

// A window counts as active for QTest as soon as the window it is transient for is
// active; the focus follows only the window really in front.
bool WaitActive(QWidget* window) {
    // QTest::qWaitFor keeps processing events until the condition holds or its default timeout of
    // five seconds runs out, and returns false in the latter case.
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// As a user does it: into the field, over whatever it held.
void TypeOver(FieldEdit* f, const QString& text) {
    // The field is focused and its text selected first, so what is typed replaces the old text, as
    // a user typing over a selection would.
    f->setFocus(Qt::OtherFocusReason);
    f->selectAll();
    if (text.isEmpty()) {
        // keyClicks with an empty string types nothing and would leave the old text, so an empty
        // entry is made by deleting the selection with Backspace.
        QTest::keyClick(f, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(f, text);
    }
}

// The main window and a dialog built on it, shown non-modally, with every message
// box recorded instead of shown.
struct Bench {
    // Members are destroyed in reverse order, so the dialog held in d goes before the main window
    // it was built on.
    frmNebulor w;
    // Filled by the handler installed below, in the order the requests arrive; tests count entries
    // to see how many boxes a key or a focus change raised.
    std::vector<MessageBoxRequest> messages;
    std::unique_ptr<frmSet_Refresh_Data> d;

    // With recordMessages false the main window keeps its own handler, so real message boxes come
    // up; those tests pair this with a BoxCloser.
    explicit Bench(bool recordMessages = true) {
        if (recordMessages) {
            w.setMessageBoxHandler(
                [this](QWidget*, const MessageBoxRequest& r) { messages.push_back(r); });
        }
    }

    // Marked nodiscard so a test cannot ignore a window that never became active; callers wrap it
    // in QVERIFY.
    [[nodiscard]] bool Open() {
        // The main window settles as the active window first, so its activation
        // cannot arrive after the dialog's.
        w.show();
        w.activateWindow();
        if (!WaitActive(&w)) return false;
        // The main window is passed both as the dialog's data source and as its parent, and the
        // dialog is only created once the main window is active.
        d = std::make_unique<frmSet_Refresh_Data>(w, &w);
        d->show();
        d->activateWindow();
        // True only when the dialog itself became active in time, which the field tests need
        // because focus changes only reach the active window.
        return WaitActive(d.get());
    }

    // Returns nullptr when no field has that name; the tests QVERIFY the pointer before using it.
    FieldEdit* Field(const QString& name) const { return d->findChild<FieldEdit*>(name); }
    template <class T>
    T* Control(const QString& name) const {
        return d->findChild<T*>(name);
    }
};

// Runs `body` inside the dialog the main window shows modally, and makes sure the
// dialog is closed whatever happens in it. True when the body ran without a failure.
template <class Body>
bool RunInShownDialog(frmNebulor& w, Body body) {
    // Clicking cmdSet_Refresh_Data shows the dialog modally, so the click only returns once the
    // dialog is closed; the body is queued as a 0 ms single shot beforehand so that it runs inside
    // that modal loop.
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        // A QPointer turns null if the dialog is deleted while the body runs, so the guard below
        // never touches a freed dialog.
        QPointer<frmSet_Refresh_Data> d = w.settingsDialog();
        // The guard runs on every way out of the lambda, including a QVERIFY failing in the body,
        // so a failing test still closes the dialog and the click can return. A dialog already
        // unloaded, for instance by Cancel in the body, is left alone.
        const auto close = qScopeGuard([&d] {
            if (d && !d->isUnloaded()) d->reject();
        });
        if (!d || !WaitActive(d.data())) return;
        body(*d);
        // A failing QVERIFY only leaves the body lambda, so the failure is read back here and
        // reported to the caller's QVERIFY.
        ran = !QTest::currentTestFailed();
    });
    w.cmdSet_Refresh_Data()->click();
    return ran;
}

// Closes every modal box but `except` that comes up while it runs, and notes what
// each one looked like.
class BoxCloser : public QObject {
public:
    // What one modal window looked like as it came up; text, icon, button count and hasOk are
    // filled only for a QMessageBox.
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool hasOk = false;
        bool isMessageBox = false;
    };

    // Polls every 20 ms for as long as the object lives; except_ is normally the settings dialog,
    // so it is never closed by mistake.
    explicit BoxCloser(QWidget* except) : except_(except) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(20);
    }

    std::vector<Seen> seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // Only a visible modal other than the excepted one is recorded, and a poll handles at most
        // one window, the active modal widget.
        if (modal == nullptr || modal == except_ || !modal->isVisible()) return;
        Seen s;
        s.title = modal->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A modal window that is not a message box is recorded by its title only and closed.
        if (box == nullptr) {
            seen.push_back(s);
            modal->close();
            return;
        }
        s.isMessageBox = true;
        s.text = box->text();
        s.icon = box->icon();
        s.buttons = int(box->buttons().size());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        s.hasOk = ok != nullptr;
        seen.push_back(s);
        // OK is clicked when the box has one, as a user would; a box without OK is ended with
        // done(0).
        if (ok != nullptr) {
            ok->click();
        } else {
            box->done(0);
        }
    }

    QWidget* except_;
    QTimer poll_;
};

}  // namespace

class SettingsDialogEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Keys typed into the base refresh rate field ('\b' is Backspace), the number of
    // boxes shown after each key, and what the field holds in the end. The timer
    // holds 250 ms while the field still shows the 100 it was loaded with, so a
    // restore must fetch the interval in force, not the text loaded.
    void baseRateCheck_data() {
        // Each row gives the keys in order, the running total of recorded boxes after each key,
        // the field's final text, whether that text was restored (and so left fully selected), and
        // the interval that Tab must then apply.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("messagesAfterEachKey");
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("appliedOnFocusLoss");
        QTest::newRow("selected text deleted") << "\b" << QList<int>{1} << "250" << true << 250;
        QTest::newRow("minus sign first") << "-" << QList<int>{1} << "250" << true << 250;
        // Five digits that stay within 0 to 65535 raise no box and are kept.
        QTest::newRow("largest interval")
            << "65535" << QList<int>{0, 0, 0, 0, 0} << "65535" << false << 65535;
        // "9999" is still in range; the fifth 9 makes 99999, over 65535, so one box comes up and
        // the field falls back to 250.
        QTest::newRow("fifth 9 goes past the largest")
            << "99999" << QList<int>{0, 0, 0, 0, 1} << "250" << true << 250;
        // A fraction passes the per-key check and is kept as typed; only the Tab applies it,
        // rounded to 2.
        QTest::newRow("fraction rounds on apply")
            << "1.5" << QList<int>{0, 0, 0} << "1.5" << false << 2;
        QTest::newRow("zero") << "0" << QList<int>{0} << "0" << false << 0;
        // After each refused letter the restored text is fully selected, so the next letter types
        // over it and is refused again: three keys, three boxes.
        QTest::newRow("each letter refused")
            << "abc" << QList<int>{1, 2, 3} << "250" << true << 250;
        QTest::newRow("letter after digits")
            << "12x" << QList<int>{0, 0, 1} << "250" << true << 250;
    }
    void baseRateCheck() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, messagesAfterEachKey);
        QFETCH(QString, finalText);
        QFETCH(bool, restored);
        QFETCH(int, appliedOnFocusLoss);
        // A row must give one expected box count per key.
        QCOMPARE(messagesAfterEachKey.size(), keys.size());

        Bench b;
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(QStringLiteral("txtBase_Refresh_Rate"));
        QVERIFY(f);
        QCOMPARE(QApplication::focusWidget(), f);
        QCOMPARE(f->text(), QStringLiteral("100"));
        QVERIFY(WholeTextSelected(f));
        // Set after the dialog has loaded, so the field still shows 100 while 250 is in force; a
        // restore that used the loaded text would show 100.
        b.w.tmr0().setInterval(250);
        // Taken after the interval change, so the snapshot already holds 250.
        const Targets before = Targets::Of(b.w);

        // Titles taken on both sides of the typing; the recorded box titles must equal one of
        // them.
        const QString titleBefore = DateTimeTitle();
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i] == QLatin1Char('\b')) {
                QTest::keyClick(f, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(f, QString(keys[i]));
            }
            QVERIFY2(
                int(b.messages.size()) == messagesAfterEachKey[i],
                qPrintable(
                    QStringLiteral("after key %1: %2 boxes").arg(i + 1).arg(b.messages.size())));
        }
        const QString titleAfter = DateTimeTitle();
        QCOMPARE(f->text(), finalText);
        // A restored field must also have all its text selected, so the next key replaces it.
        if (restored) QVERIFY(WholeTextSelected(f));
        for (const MessageBoxRequest& m : b.messages) {
            QVERIFY2(m.title == titleBefore || m.title == titleAfter, qPrintable(m.title));
            QCOMPARE(m.prompt, kBaseRatePrompt);
            QVERIFY(!m.warning);
        }
        // The check itself applies nothing.
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());

        // The count so far is kept so that the Tab is shown to raise no box of its own.
        const std::size_t boxes = b.messages.size();
        QTest::keyClick(f, Qt::Key_Tab);
        QCoreApplication::processEvents();
        Targets expected = before;
        // For restored rows the applied value is 250, the interval already in force, so only the
        // label text may be new.
        Expect(expected, BaseInterval, appliedOnFocusLoss);
        QCOMPARE(Targets::Of(b.w).Describe(), expected.Describe());
        QCOMPARE(b.messages.size(), boxes);
    }

    // A base rate of 0 is kept as such: the timer stays enabled but never fires, so
    // the Level 0 stars stop changing while the Level 1 timer goes on.
    void zeroBaseRateStopsBaseTicks() {
        Bench b;
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(QStringLiteral("txtBase_Refresh_Rate"));
        QVERIFY(f);
        // The first QTRY proves the base tick is changing stars before the rate is set to 0.
        const QString ticking = Level0Picture(b.w.universe());
        QTRY_VERIFY(Level0Picture(b.w.universe()) != ticking);

        // After Open the field holds focus with its "100" selected, so this single key replaces it
        // with "0".
        QTest::keyClicks(f, QStringLiteral("0"));
        // Typing alone applies nothing; the timer keeps 100 until the focus leaves.
        QCOMPARE(b.w.tmr0().interval(), 100);
        QVERIFY(b.w.tmr0().isRunning());
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(b.w.tmr0().interval(), 0);
        QVERIFY(b.w.tmr0().isEnabled());
        QVERIFY(!b.w.tmr0().isRunning());
        QVERIFY(b.w.tmr1().isRunning());
        QCOMPARE(b.w.lblInterval()->text(), BaseRateCaption(0));

        const QString stopped = Level0Picture(b.w.universe());
        // 400 ms covers four ticks at the old 100 ms rate, so any base tick left running would
        // move a star.
        QTest::qWait(400);
        QCOMPARE(Level0Picture(b.w.universe()), stopped);
        QVERIFY(b.messages.empty());
    }

    // A click toggles the box at once but reaches the model only as the box loses
    // the focus; in the global mode not even then.
    void checkBoxAppliesWhenItLosesFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("chkL1_Start_At_L0_CM") << "chkL1_Start_At_L0_CM";
        QTest::newRow("chkL0_to_L1_Dynamics") << "chkL0_to_L1_Dynamics";
        QTest::newRow("chkL0_Hidden") << "chkL0_Hidden";
    }
    void checkBoxAppliesWhenItLosesFocus() {
        QFETCH(QString, box);
        Bench b;
        QVERIFY(b.Open());
        auto* chk = b.Control<QCheckBox>(box);
        FieldEdit* away = b.Field(QStringLiteral("txtPwr0All"));
        auto* mode = b.Control<QPushButton>(QStringLiteral("cmdRefreshMode"));
        auto* pause = b.Control<QPushButton>(QStringLiteral("cmdPause_Set_Refresh_Data"));
        QVERIFY(chk && away && mode && pause);
        // Pausing first stops both timers, so no tick can change a target between the snapshots.
        QTest::mouseClick(pause, Qt::LeftButton);
        const Targets before = Targets::Of(b.w);
        // Paused with Level 0 hidden, class 0's stars show nothing but the scene background
        // colour.
        QCOMPARE(before.level0Colours[0], QStringList{ColourText(b.w.sceneBackground())});

        QVERIFY(chk->isChecked());
        // The click toggles the box and gives it focus, but nothing reaches the model until the
        // focus leaves.
        QTest::mouseClick(chk, Qt::LeftButton);
        QVERIFY(!chk->isChecked());
        QCOMPARE(QApplication::focusWidget(), chk);
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());

        QTest::mouseClick(away, Qt::LeftButton);
        Targets expected = before;
        if (box == QLatin1String("chkL1_Start_At_L0_CM")) expected.L1_Start_At_L0_CM = kOff;
        if (box == QLatin1String("chkL0_to_L1_Dynamics")) expected.L0_to_L1_Dynamics = kOff;
        if (box == QLatin1String("chkL0_Hidden")) {
            expected.L0_Hidden = kOff;
            // Unhiding Level 0 is expected to recolour each class's stars in its own class colour.
            ClassColoursShown(expected);
        }
        QCOMPARE(Targets::Of(b.w).Describe(), expected.Describe());
        QCOMPARE(QApplication::focusWidget(), away);

        // cmdRefreshMode switches to the global mode, where Instant_Update is kOff.
        QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(b.d->Instant_Update, kOff);
        QTest::mouseClick(chk, Qt::LeftButton);
        QVERIFY(chk->isChecked());
        QTest::mouseClick(away, Qt::LeftButton);
        // The second toggle, left in the global mode, changes nothing: the targets still match the
        // state after the first toggle.
        QCOMPARE(Targets::Of(b.w).Describe(), expected.Describe());
        QVERIFY(b.messages.empty());
    }

    // txtPwr0All only feeds Set All: leaving it applies nothing, even in the
    // instant mode.
    void powerLawAllFeedsNothing() {
        Bench b;
        QVERIFY(b.Open());
        FieldEdit* all = b.Field(QStringLiteral("txtPwr0All"));
        FieldEdit* next = b.Field(QStringLiteral("txtRotate"));
        QVERIFY(all && next);
        // The focus starts on another field, so TypeOver moves it into txtPwr0All the way a user
        // would.
        next->setFocus(Qt::OtherFocusReason);
        const Targets before = Targets::Of(b.w);
        TypeOver(all, QStringLiteral("5"));
        // Leaving after a valid number applies nothing.
        next->setFocus(Qt::OtherFocusReason);
        // Then a non-number is typed and left by Tab: neither a change nor a box follows.
        TypeOver(all, QStringLiteral("x"));
        QTest::keyClick(all, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        QVERIFY(b.messages.empty());
        // The text is kept as typed, not restored, since the field has nothing in force to
        // restore.
        QCOMPARE(all->text(), QStringLiteral("x"));
    }

    // A field whose text cannot be applied: the focus moves on (by Tab, to another
    // field with a handler of its own), one box names the field, and the field shows
    // the value in force again.
    void refusedFieldShowsValueInForce_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Each row's label must open the warning text, followed by ": " and at least one more
        // character.
        QTest::addColumn<QString>("label");  // empty: the box has no caption of its own
        QTest::addColumn<QString>("inForce");
        QTest::newRow("L1 rate, letters") << "txtL1_Refresh_Rate"
                                          << "abc"
                                          << "L1 refresh rate (ms)"
                                          << "100";
        QTest::newRow("L1 rate, below 0") << "txtL1_Refresh_Rate"
                                          << "-5"
                                          << "L1 refresh rate (ms)"
                                          << "100";
        QTest::newRow("L1 rate, above 65535") << "txtL1_Refresh_Rate"
                                              << "70000"
                                              << "L1 refresh rate (ms)"
                                              << "100";
        QTest::newRow("L1 rate, empty") << "txtL1_Refresh_Rate"
                                        << ""
                                        << "L1 refresh rate (ms)"
                                        << "100";
        // 40000 is past 32767, the largest value a 16-bit signed integer holds.
        QTest::newRow("decay factor, past 16 bits") << "txtL1_DecayFactor"
                                                    << "40000"
                                                    << "L1 Decay Factor"
                                                    << "3";
        QTest::newRow("decay factor, letter") << "txtL1_DecayFactor"
                                              << "x"
                                              << "L1 Decay Factor"
                                              << "3";
        // 1e39 is past the largest finite single-precision float, about 3.4e38.
        QTest::newRow("magnification, past single") << "txtMagnification"
                                                    << "1e39"
                                                    << "Magnification"
                                                    << "1.25";
        QTest::newRow("attract, empty") << "txtAttract"
                                        << ""
                                        << "Attract"
                                        << "0.1";
        QTest::newRow("rotate, a point alone") << "txtRotate"
                                               << "."
                                               << "Rotate"
                                               << "0.1";
        QTest::newRow("table C, two signs") << "txtPwr0(2)"
                                            << "--"
                                            << "Unused power-law table, class C"
                                            << "0";
        QTest::newRow("class C, two points") << "txtPwr0C"
                                             << "1..5"
                                             << "The Layer 1 Power Laws, C"
                                             << "0.01";
    }
    void refusedFieldShowsValueInForce() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, inForce);

        Bench b;
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(field);
        QVERIFY(f);
        TypeOver(f, text);
        // The typed text stays in these fields while typing, so only leaving them can refuse it.
        QCOMPARE(f->text(), text);
        const Targets before = Targets::Of(b.w);
        const QMap<QString, QString> contentsBefore = DialogContents(*b.d);

        QTest::keyClick(f, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // The focus must already rest on another control of the same dialog when the box is
        // raised.
        QVERIFY(next != nullptr && next != f && next->window() == b.d.get());
        // QTRY_COMPARE waits for the box, then 100 ms more shows that no second box follows.
        QTRY_COMPARE(b.messages.size(), std::size_t(1));
        QTest::qWait(100);
        QCOMPARE(b.messages.size(), std::size_t(1));
        const MessageBoxRequest& m = b.messages.front();
        QCOMPARE(m.title, QStringLiteral("Set Data"));
        QVERIFY(m.warning);
        QVERIFY2(m.prompt.startsWith(label + QStringLiteral(": ")), qPrintable(m.prompt));
        // The prompt must carry more than the label and its ": ".
        QVERIFY(m.prompt.size() > label.size() + 2);

        QCOMPARE(f->text(), inForce);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        // Only the refused field may change in the dialog, and only back to its value in force.
        QMap<QString, QString> contents = contentsBefore;
        contents[field] = inForce;
        QCOMPARE(Joined(DialogContents(*b.d)), Joined(contents));
    }

    // Another window coming to the front takes the focus from the field, but that
    // is not the user moving on inside the dialog: nothing is applied, nothing
    // refused, until the focus really moves on.
    void windowDeactivationAppliesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("a number") << "2" << true;
        QTest::newRow("not a number") << "abc" << false;
    }
    void windowDeactivationAppliesNothing() {
        QFETCH(QString, text);
        QFETCH(bool, good);
        Bench b;
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(QStringLiteral("txtMagnification"));
        QVERIFY(f);
        TypeOver(f, text);
        const Targets before = Targets::Of(b.w);

        // A child with the Qt::Window flag is a separate top-level window, so activating it takes
        // the focus from the dialog's field.
        QWidget other(b.d.get(), Qt::Window);
        other.setWindowTitle(QStringLiteral("elsewhere"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(WaitActive(&other));
        // The field has lost the focus here, yet the 50 ms wait shows nothing applied and no box
        // raised.
        QVERIFY(!f->hasFocus());
        QTest::qWait(50);
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        QVERIFY(b.messages.empty());
        QCOMPARE(f->text(), text);

        other.hide();
        b.d->activateWindow();
        QVERIFY(WaitActive(b.d.get()));
        // On reactivation Qt gives the focus back to the field that held it, again without
        // applying anything.
        QTRY_COMPARE(QApplication::focusWidget(), f);
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        QTest::keyClick(f, Qt::Key_Tab);
        QCoreApplication::processEvents();
        Targets expected = before;
        // Only the Tab applies: "2" sets Magnification to 2, while "abc" changes nothing and
        // raises the one box.
        if (good) Expect(expected, Magnification, 2.0);
        QCOMPARE(Targets::Of(b.w).Describe(), expected.Describe());
        QCOMPARE(int(b.messages.size()), good ? 0 : 1);
    }

    // Set All copies the text as it stands, number or not, and applies nothing.
    void setAllCopiesTextOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("instant");
        QTest::newRow("number, instant mode") << "0.5" << true;
        QTest::newRow("number, global mode") << "0.5" << false;
        QTest::newRow("not a number, instant mode") << "x" << true;
        QTest::newRow("not a number, global mode") << "x" << false;
        QTest::newRow("exponent kept as typed") << "2E-2" << true;
    }
    void setAllCopiesTextOnly() {
        QFETCH(QString, text);
        QFETCH(bool, instant);
        Bench b;
        QVERIFY(b.Open());
        FieldEdit* all = b.Field(QStringLiteral("txtPwr0All"));
        auto* setAll = b.Control<QPushButton>(QStringLiteral("cmdSet_All_Power_Laws"));
        auto* mode = b.Control<QPushButton>(QStringLiteral("cmdRefreshMode"));
        QVERIFY(all && setAll && mode);
        // Rows without instant switch to the global mode before typing.
        if (!instant) QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(b.d->Instant_Update, instant ? kOn : kOff);
        TypeOver(all, text);
        const Targets before = Targets::Of(b.w);

        QTest::mouseClick(setAll, Qt::LeftButton);
        QCoreApplication::processEvents();
        QStringList names;
        // Set All must reach each table field by index and each class field by letter.
        for (int k = 0; k < kClassCount; ++k) names << QStringLiteral("txtPwr0(%1)").arg(k);
        for (int c = 0; c < kClassCount; ++c)
            names << QStringLiteral("txtPwr0%1").arg(QChar('A' + c));
        for (const QString& name : names) {
            FieldEdit* f = b.Field(name);
            QVERIFY2(f, qPrintable(name));
            // Copied as text, so "2E-2" stays "2E-2" and "x" stays "x".
            QVERIFY2(f->text() == text, qPrintable(name + QStringLiteral(": ") + f->text()));
        }
        QCOMPARE(all->text(), text);
        // Even in the instant mode the copy applies nothing, because no copied field gains or
        // loses the focus.
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        QVERIFY(b.messages.empty());
    }

    // The focus leaves the field as the mouse goes down on Cancel Changes, so the
    // edit is applied before the dialog goes.
    void cancelClickAppliesTheFieldLeft() {
        // A plain main window rather than a Bench, because this dialog is opened modally through
        // RunInShownDialog.
        frmNebulor w;
        std::vector<MessageBoxRequest> messages;
        w.setMessageBoxHandler(
            [&messages](QWidget*, const MessageBoxRequest& r) { messages.push_back(r); });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool unloaded = false;
        QVERIFY(RunInShownDialog(w, [&](frmSet_Refresh_Data& d) {
            auto* f = d.findChild<FieldEdit*>(QStringLiteral("txtAttract"));
            auto* cancel = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            QVERIFY(f && cancel);
            TypeOver(f, QStringLiteral("0.5"));
            // Typed but not yet applied: Attract still holds the 0.1 it had.
            QCOMPARE(w.universe().Attract, 0.1F);
            QTest::mouseClick(cancel, Qt::LeftButton);
            // Read inside the body, because once the click has unloaded the dialog it is gone when
            // the click returns.
            unloaded = d.isUnloaded();
        }));
        QVERIFY(unloaded);
        QCOMPARE(w.settingsDialog(), nullptr);
        // Cancel unloads the dialog, yet the Attract typed before the click stays applied.
        QCOMPARE(w.universe().Attract, 0.5F);
        QVERIFY(messages.empty());
    }

    void dialogPauseButtonMirrorsMain() {
        Bench b;
        QVERIFY(b.Open());
        auto* pause = b.Control<QPushButton>(QStringLiteral("cmdPause_Set_Refresh_Data"));
        QVERIFY(pause);
        // The '&' marks the mnemonic letter, so captions are compared with it included.
        QCOMPARE(pause->text(), QStringLiteral("&Pause"));

        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(pause->text(), QStringLiteral("&Process"));
        QCOMPARE(b.w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
        // Pausing clears enabled on both timers, so neither keeps running.
        QVERIFY(!b.w.tmr0().isEnabled());
        QVERIFY(!b.w.tmr1().isEnabled());
        QVERIFY(!b.w.tmr0().isRunning());
        QVERIFY(!b.w.tmr1().isRunning());

        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(pause->text(), QStringLiteral("&Pause"));
        QCOMPARE(b.w.cmdPause_Nebulor()->text(), QStringLiteral("&Pause"));
        // The second click restores both enabled flags and restarts both timers.
        QVERIFY(b.w.tmr0().isEnabled());
        QVERIFY(b.w.tmr1().isEnabled());
        QVERIFY(b.w.tmr0().isRunning());
        QVERIFY(b.w.tmr1().isRunning());
    }

    // Paused from the main window, the dialog opened, cancelled and opened again:
    // loaded afresh it reads "&Pause" over stopped timers. Its first click only
    // brings the captions in line; the second resumes.
    void pauseButtonOfDialogLoadedWhilePaused() {
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Paused through the main window before the dialog exists.
        w.cmdPause_Nebulor()->click();
        QVERIFY(!w.tmr0().isEnabled());
        QVERIFY(RunInShownDialog(w, [](frmSet_Refresh_Data& d) {
            auto* cancel = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            QVERIFY(cancel);
            // Cancel closes this first dialog, so the next one loads afresh.
            cancel->click();
        }));
        QCOMPARE(w.settingsDialog(), nullptr);

        QVERIFY(RunInShownDialog(w, [&w](frmSet_Refresh_Data& d) {
            QPushButton* pause = d.cmdPause_Set_Refresh_Data();
            // The fresh dialog reads "&Pause" even though both timers are stopped.
            QCOMPARE(pause->text(), QStringLiteral("&Pause"));
            QVERIFY(!w.tmr0().isEnabled() && !w.tmr1().isEnabled());

            // The first click only turns both captions to "&Process"; the timers stay stopped.
            QTest::mouseClick(pause, Qt::LeftButton);
            QCOMPARE(pause->text(), QStringLiteral("&Process"));
            QCOMPARE(w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
            QVERIFY(!w.tmr0().isEnabled() && !w.tmr1().isEnabled());

            // The second click resumes both timers.
            QTest::mouseClick(pause, Qt::LeftButton);
            QCOMPARE(pause->text(), QStringLiteral("&Pause"));
            QCOMPARE(w.cmdPause_Nebulor()->text(), QStringLiteral("&Pause"));
            QVERIFY(w.tmr0().isEnabled() && w.tmr1().isEnabled());
            QVERIFY(w.tmr0().isRunning() && w.tmr1().isRunning());
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }));
        // Cancel in the second dialog leaves the resumed timers running.
        QVERIFY(w.tmr0().isRunning() && w.tmr1().isRunning());
    }

    // Min moves the dialog out of the way and Max puts it back exactly; the shrunk
    // dialog still applies a field as the focus leaves it.
    void minAndMax() {
        Bench b;
        QVERIFY(b.Open());
        auto* minMax = b.Control<QPushButton>(QStringLiteral("cmdMinMax"));
        auto* label = b.Control<QLabel>(QStringLiteral("lblBase_Refresh_Rate"));
        QVERIFY(minMax && label);
        QCOMPARE(minMax->text(), QStringLiteral("&Min"));
        QVERIFY(label->isVisible());
        // Moved and resized by the user first: Max must bring back this place, not
        // the one the dialog loaded at.
        b.d->move(b.d->pos() + QPoint(-37, -23));
        b.d->resize(b.d->size() + QSize(11, 7));

        // Left, Top, Width and Height are the outer edges, frame included.
        const double dpi = b.w.logicalDpi();
        // Positions are taken relative to the screen's top-left, converted to twips at the main
        // window's logical dpi.
        const QPoint origin = b.d->screen()->geometry().topLeft();
        const QPoint pos = b.d->frameGeometry().topLeft();
        const QSize size = b.d->frameGeometry().size();
        const nebulor::TwipsRect normal{nebulor::PixelsToTwips(pos.x() - origin.x(), dpi),
                                        nebulor::PixelsToTwips(pos.y() - origin.y(), dpi),
                                        nebulor::PixelsToTwips(size.width(), dpi),
                                        nebulor::PixelsToTwips(size.height(), dpi)};

        QTest::mouseClick(minMax, Qt::LeftButton);
        QCOMPARE(minMax->text(), QStringLiteral("&Max"));
        // On Min the dialog stores the normal frame rectangle in twips, as floats.
        QCOMPARE(b.d->Form_Left, float(normal.Left));
        QCOMPARE(b.d->Form_Width, float(normal.Width));
        QCOMPARE(b.d->Form_Top, float(normal.Top));
        QCOMPARE(b.d->Form_Height, float(normal.Height));
        // Converts back at 1440 twips per inch; at 96 dpi 1980 twips give 132 px and 1230 twips
        // give 82 px.
        const auto px = [dpi](double twips) { return int(std::lround(twips * dpi / 1440.0)); };
        const double screenHeight = b.w.screenTwips().Height;
        // The shrunk frame sits 8500 twips right of the normal left and 2000 twips above the
        // screen's bottom edge in twips.
        QCOMPARE(b.d->frameGeometry().topLeft() - origin,
                 QPoint(px(normal.Left + 8500.0), px(screenHeight - 2000.0)));
        QCOMPARE(b.d->frameGeometry().size(), QSize(px(1980.0), px(1230.0)));
        // The Min layout hides the base rate label.
        QVERIFY(label->isHidden());

        FieldEdit* f = b.Field(QStringLiteral("txtMagnification"));
        QVERIFY(f);
        TypeOver(f, QStringLiteral("3"));
        QTest::keyClick(f, Qt::Key_Tab);
        // The shrunk dialog still applies a field as its focus leaves it.
        QCOMPARE(b.w.universe().Magnification, 3.0F);

        QTest::mouseClick(minMax, Qt::LeftButton);
        QCOMPARE(minMax->text(), QStringLiteral("&Min"));
        // Max restores the exact frame position and size measured before Min.
        QCOMPARE(b.d->frameGeometry().topLeft(), pos);
        QCOMPARE(b.d->frameGeometry().size(), size);
        QVERIFY(label->isVisible());
    }

    // Once with the real box: the date and time as its title, no icon, one OK.
    void realBoxForDeletedBaseRate() {
        // Real boxes this time, closed by the BoxCloser below, which leaves the dialog itself
        // alone.
        Bench b(false);
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(QStringLiteral("txtBase_Refresh_Rate"));
        QVERIFY(f);
        QCOMPARE(QApplication::focusWidget(), f);
        BoxCloser closer(b.d.get());
        const QString titleBefore = DateTimeTitle();
        // Deleting the selected "100" leaves the field empty, which raises the base rate box.
        QTest::keyClick(f, Qt::Key_Backspace);
        const QString titleAfter = DateTimeTitle();
        // 100 ms is several 20 ms polls, so the closer has recorded and closed the box.
        QTest::qWait(100);

        QCOMPARE(closer.seen.size(), std::size_t(1));
        const BoxCloser::Seen& box = closer.seen.front();
        QVERIFY(box.isMessageBox);
        QVERIFY2(box.title == titleBefore || box.title == titleAfter, qPrintable(box.title));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
        QVERIFY(box.hasOk);
        QVERIFY(box.text.contains(QStringLiteral("Enter a number from 0 to 65535")));
        QVERIFY(box.text.contains(QStringLiteral("A '0' will set disable base refresh")));
        // The field is restored to the timer's 100, selected in full, and the interval itself is
        // untouched.
        QCOMPARE(f->text(), QStringLiteral("100"));
        QVERIFY(WholeTextSelected(f));
        QCOMPARE(b.w.tmr0().interval(), 100);
    }

    // A refused field with the real box in front: the box takes the focus from the
    // field the user moved to and gives it back, which must not count as that
    // field losing the focus, nor bring up a second box.
    void realBoxForRefusedFieldKeepsFocus() {
        Bench b(false);
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(QStringLiteral("txtL1_Refresh_Rate"));
        FieldEdit* next = b.Field(QStringLiteral("txtL1_DecayFactor"));
        QVERIFY(f && next);
        BoxCloser closer(b.d.get());
        // Letters typed in the L1 rate field are only checked once the focus leaves.
        TypeOver(f, QStringLiteral("abc"));
        const Targets before = Targets::Of(b.w);

        // Tab moves the focus to the decay factor field and raises the warning.
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QTRY_COMPARE(closer.seen.size(), std::size_t(1));
        // A window manager hands the activation back once the box goes; the
        // offscreen platform has none, so the test does it.
        b.d->activateWindow();
        QVERIFY(WaitActive(b.d.get()));
        // 200 ms after the dialog is active again, still only one box: the focus returning to next
        // counts as no loss.
        QTest::qWait(200);
        QCOMPARE(closer.seen.size(), std::size_t(1));
        QVERIFY(closer.seen.front().isMessageBox);
        QCOMPARE(closer.seen.front().title, QStringLiteral("Set Data"));
        QCOMPARE(closer.seen.front().icon, QMessageBox::Warning);
        QCOMPARE(QApplication::focusWidget(), next);
        // The refused field shows 100 again, the L1 rate in force, and no target changed.
        QCOMPARE(f->text(), QStringLiteral("100"));
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
    }

    // Each row: a field, the text typed, the one target it feeds and the value that
    // target must hold once the focus leaves the field in the instant mode. The
    // simulation is paused first so that an update re-enabling the timers would show.
    void focusLossAppliesOneTarget_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("value");
        QTest::newRow("base rate") << "txtBase_Refresh_Rate"
                                   << "250" << int(BaseInterval) << 250.0;
        // Rounding is half to even: 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4.
        QTest::newRow("base rate, half to even") << "txtBase_Refresh_Rate"
                                                 << "2.5" << int(BaseInterval) << 2.0;
        QTest::newRow("L1 rate") << "txtL1_Refresh_Rate"
                                 << "40" << int(Level1Interval) << 40.0;
        QTest::newRow("L1 rate, half to even") << "txtL1_Refresh_Rate"
                                               << "3.5" << int(Level1Interval) << 4.0;
        QTest::newRow("decay factor") << "txtL1_DecayFactor"
                                      << "-7" << int(DecayFactor) << -7.0;
        QTest::newRow("decay factor, half to even") << "txtL1_DecayFactor"
                                                    << "4.5" << int(DecayFactor) << 4.0;
        QTest::newRow("magnification") << "txtMagnification"
                                       << "0.75" << int(Magnification) << 0.75;
        QTest::newRow("attract") << "txtAttract"
                                 << "0.3" << int(Attract) << 0.3;
        QTest::newRow("rotate") << "txtRotate"
                                << "-1" << int(Rotate) << -1.0;
        const char* tableTexts[kClassCount] = {"0.5", "1.5", "2", "0.25", "3"};
        const double tableValues[kClassCount] = {0.5, 1.5, 2.0, 0.25, 3.0};
        for (int k = 0; k < kClassCount; ++k) {
            QTest::addRow("txtPwr0(%d)", k)
                << QStringLiteral("txtPwr0(%1)").arg(k) << QString::fromLatin1(tableTexts[k])
                << int(Table0 + k) << tableValues[k];
        }
        // "1E-3" is written with an exponent and must apply as 0.001.
        const char* classTexts[kClassCount] = {"0.2", "0.3", "0.4", "0.6", "1E-3"};
        const double classValues[kClassCount] = {0.2, 0.3, 0.4, 0.6, 0.001};
        for (int c = 0; c < kClassCount; ++c) {
            QTest::addRow("txtPwr0%c", 'A' + c)
                << QStringLiteral("txtPwr0%1").arg(QChar('A' + c))
                << QString::fromLatin1(classTexts[c]) << int(ClassPwr0A + c) << classValues[c];
        }
    }
    void focusLossAppliesOneTarget() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, target);
        QFETCH(double, value);

        Bench b;
        QVERIFY(b.Open());
        FieldEdit* f = b.Field(field);
        FieldEdit* away = b.Field(QStringLiteral("txtPwr0All"));
        auto* mode = b.Control<QPushButton>(QStringLiteral("cmdRefreshMode"));
        auto* pause = b.Control<QPushButton>(QStringLiteral("cmdPause_Set_Refresh_Data"));
        QVERIFY(f && away && mode && pause);
        // Paused first, so the "&Process" caption at the end shows the update did not re-enable
        // the timers.
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!b.w.tmr0().isEnabled());
        const Targets before = Targets::Of(b.w);
        const QMap<QString, QString> contentsBefore = DialogContents(*b.d);

        // The global mode: leaving the field changes nothing.
        QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(b.d->Instant_Update, kOff);
        TypeOver(f, text);
        QCOMPARE(f->text(), text);
        // Clicking another field takes the focus from this one; in the global mode no target
        // changes.
        QTest::mouseClick(away, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), away);
        QCoreApplication::processEvents();
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());

        // Back in the instant mode the field applies as the focus passes through it.
        QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(b.d->Instant_Update, kOn);
        // The focus enters with the global-mode text still there; merely arriving applies nothing.
        f->setFocus(Qt::TabFocusReason);
        QCOMPARE(Targets::Of(b.w).Describe(), before.Describe());
        // Leaving now applies that text, so one edit made in the global mode reaches its target on
        // the next exit in the instant mode.
        QTest::mouseClick(away, Qt::LeftButton);
        QCoreApplication::processEvents();

        Targets expected = before;
        Expect(expected, target, value);
        QCOMPARE(Targets::Of(b.w).Describe(), expected.Describe());
        QCOMPARE(QApplication::focusWidget(), away);
        QCOMPARE(pause->text(), QStringLiteral("&Process"));
        QVERIFY(b.messages.empty());
        QMap<QString, QString> contents = contentsBefore;
        // The dialog keeps the typed text, and no other control changes.
        contents[field] = text;
        QCOMPARE(Joined(DialogContents(*b.d)), Joined(contents));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot, each data-driven one once per
// row.
QTEST_MAIN(SettingsDialogEditingTest)
#include "settings_dialog_editing_test.moc"
