// The main window's commands under the offscreen platform: the two mirrored pause
// buttons, the Set Data flow and where the dialog loads, the full-screen switch,
// and the delivered-rate tooltips of the two rate labels.
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <optional>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_dialog_layout.h"
#include "star_places.h"
#include "while_set_data_shown.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;
using nebulor::Star;
using nebulor::TwipsRect;
using nebulor::UniverseState;

namespace {

const QString kPause = QStringLiteral("&Pause");
const QString kProcess = QStringLiteral("&Process");

QPushButton* DialogPause(const frmSet_Refresh_Data* d) {
    return d->cmdPause_Set_Refresh_Data();
}

QLineEdit* Field(const frmSet_Refresh_Data* d, const char* name) {
    return d->findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* DialogButton(const frmSet_Refresh_Data* d, const char* name) {
    return d->findChild<QPushButton*>(QLatin1String(name));
}

// The captions and timers of a paused or a running machine.
void CheckPauseState(frmNebulor& w, const frmSet_Refresh_Data* d, bool paused) {
    const QString caption = paused ? kProcess : kPause;
    QCOMPARE(w.cmdPause_Nebulor()->text(), caption);
    QCOMPARE(DialogPause(d)->text(), caption);
    QCOMPARE(w.tmr0().isEnabled(), !paused);
    QCOMPARE(w.tmr1().isEnabled(), !paused);
    QCOMPARE(w.tmr0().isRunning(), !paused);
    QCOMPARE(w.tmr1().isRunning(), !paused);
}

std::optional<double> DeliveredRate(const QString& text) {
    static const QRegularExpression rate(QStringLiteral("([0-9]+(?:\\.[0-9]+)?) per second"));
    const QRegularExpressionMatch match = rate.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toDouble();
}

}  // namespace

class MainWindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Either button toggles both timers and hands its new caption to the other.
    // The first click on the main button loads the dialog hidden; later clicks
    // reuse that same dialog.
    void pauseClicks_data() {
        QTest::addColumn<QString>("clicks");  // M: the main window's button, D: the dialog's
        QTest::addColumn<QString>("states");  // after each click: P paused, R running
        QTest::newRow("main") << "M"
                              << "P";
        QTest::newRow("main, main") << "MM"
                                    << "PR";
        QTest::newRow("main, dialog") << "MD"
                                      << "PR";
        QTest::newRow("main, dialog, dialog") << "MDD"
                                              << "PRP";
        QTest::newRow("main, dialog, main") << "MDM"
                                            << "PRP";
        QTest::newRow("main, main, dialog, main") << "MMDM"
                                                  << "PRPR";
    }
    void pauseClicks() {
        QFETCH(QString, clicks);
        QFETCH(QString, states);
        frmNebulor w;
        QVERIFY(!w.settingsDialog());
        QPointer<frmSet_Refresh_Data> loaded;
        for (int step = 0; step < clicks.size(); ++step) {
            if (clicks[step] == QLatin1Char('M')) {
                w.cmdPause_Nebulor()->click();
            } else {
                QVERIFY(loaded);
                DialogPause(loaded)->click();
            }
            if (step == 0) {
                loaded = w.settingsDialog();
                QVERIFY(loaded);
                // Its load procedure has run: the field shows the interval, not its design text.
                QCOMPARE(Field(loaded, "txtBase_Refresh_Rate")->text(), QStringLiteral("100"));
            }
            QVERIFY2(loaded, "the dialog went away while hidden");
            QCOMPARE(w.settingsDialog(), loaded.data());
            QVERIFY(!loaded->isVisible());
            CheckPauseState(w, loaded, states[step] == QLatin1Char('P'));
            if (QTest::currentTestFailed()) {
                qWarning("after click %d of %s", step + 1, qPrintable(clicks));
                return;
            }
        }
    }

    // Only the two exact captions mean anything; a click on any other does nothing,
    // and from the main window it does not load the dialog either.
    void unknownPauseCaptionDoesNothing_data() {
        QTest::addColumn<QString>("before");  // clicks on the main button first
        QTest::addColumn<bool>("onDialog");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main, no dialog yet") << "" << false << "&pause";
        QTest::newRow("main, running") << "MM" << false << "&pause";
        QTest::newRow("main, paused") << "M" << false << "Pause";
        QTest::newRow("dialog, running") << "MM" << true << "&pause";
        QTest::newRow("dialog, paused") << "M" << true << "&Process ";
    }
    void unknownPauseCaptionDoesNothing() {
        QFETCH(QString, before);
        QFETCH(bool, onDialog);
        QFETCH(QString, caption);
        frmNebulor w;
        for (int i = 0; i < before.size(); ++i) w.cmdPause_Nebulor()->click();
        frmSet_Refresh_Data* const d = w.settingsDialog();
        QCOMPARE(d != nullptr, !before.isEmpty());
        const bool running = before.size() % 2 == 0;

        QPushButton* odd = onDialog ? DialogPause(d) : w.cmdPause_Nebulor();
        QPushButton* other = onDialog ? w.cmdPause_Nebulor() : (d ? DialogPause(d) : nullptr);
        const QString otherCaption = other ? other->text() : QString();
        odd->setText(caption);
        odd->click();

        QCOMPARE(odd->text(), caption);
        if (other) QCOMPARE(other->text(), otherCaption);
        QCOMPARE(w.settingsDialog(), d);
        QCOMPARE(w.tmr0().isEnabled(), running);
        QCOMPARE(w.tmr1().isEnabled(), running);
    }

    // A pause loads the dialog at that moment: Set Data then shows that very
    // dialog as it stands, not a reloaded one. Once it is unloaded the next Set
    // Data loads afresh, with "&Pause" on its button though the timers are
    // stopped; its first click then pauses (nothing changes for the timers) and
    // the second resumes.
    void setDataAfterPause() {
        frmNebulor w;
        w.setMessageBoxHandler([](QWidget*, const nebulor::MessageBoxRequest& r) {
            QFAIL(qPrintable(QStringLiteral("unexpected message box: ") + r.prompt));
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        w.cmdPause_Nebulor()->click();
        QPointer<frmSet_Refresh_Data> hidden = w.settingsDialog();
        QVERIFY(hidden);
        // Changes after the pause: one to the dialog's field, one to the model it
        // was filled from. The shown dialog must keep the first and miss the second.
        Field(hidden, "txtMagnification")->setText(QStringLiteral("7"));
        w.tmr0().setInterval(250);

        bool sameDialog = false;
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            sameDialog = d == hidden.data();
            QVERIFY(d->isVisible());
            QCOMPARE(Field(d, "txtMagnification")->text(), QStringLiteral("7"));
            QCOMPARE(Field(d, "txtBase_Refresh_Rate")->text(), QStringLiteral("100"));
            QCOMPARE(DialogPause(d)->text(), kProcess);
            DialogButton(d, "cmdCancel")->click();
            QVERIFY(d->isUnloaded());
        }));
        if (QTest::currentTestFailed()) return;
        QVERIFY(sameDialog);
        QVERIFY(hidden.isNull());
        QVERIFY(!w.settingsDialog());
        // Cancel Changes applies nothing, so the pause holds.
        QCOMPARE(w.cmdPause_Nebulor()->text(), kProcess);
        QVERIFY(!w.tmr0().isEnabled());
        QVERIFY(!w.tmr1().isEnabled());

        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            // Loaded afresh: the edit is gone and the new interval is read.
            QCOMPARE(Field(d, "txtMagnification")->text(), QStringLiteral("1.25"));
            QCOMPARE(Field(d, "txtBase_Refresh_Rate")->text(), QStringLiteral("250"));
            QCOMPARE(DialogPause(d)->text(), kPause);
            QCOMPARE(w.cmdPause_Nebulor()->text(), kProcess);
            QVERIFY(!w.tmr0().isEnabled());
            QVERIFY(!w.tmr1().isEnabled());

            DialogPause(d)->click();
            CheckPauseState(w, d, true);
            if (QTest::currentTestFailed()) return;

            DialogPause(d)->click();
            CheckPauseState(w, d, false);
            if (QTest::currentTestFailed()) return;

            DialogButton(d, "cmdCancel")->click();
            QVERIFY(d->isUnloaded());
        }));
        if (QTest::currentTestFailed()) return;
        QVERIFY(!w.settingsDialog());
        QCOMPARE(w.cmdPause_Nebulor()->text(), kPause);
        QVERIFY(w.tmr0().isEnabled());
        QVERIFY(w.tmr1().isEnabled());
    }

    // While the dialog is up the main window takes no input, but the scene keeps
    // running behind it.
    void setDataIsModalAndTimersKeepFiring() {
        frmNebulor w;
        int fired0 = 0;
        int fired1 = 0;
        connect(&w.tmr0(), &nebulor::ModelTimer::timeout, &w, [&] { ++fired0; });
        connect(&w.tmr1(), &nebulor::ModelTimer::timeout, &w, [&] { ++fired1; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), d);
            const int from0 = fired0;
            const int from1 = fired1;
            QTRY_VERIFY_WITH_TIMEOUT(fired0 >= from0 + 3 && fired1 >= from1 + 3, 5000);

            // A click on the main window, delivered as the platform would, is refused.
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              w.cmdPause_Nebulor()->geometry().center());
            QCoreApplication::processEvents();
            QCOMPARE(w.cmdPause_Nebulor()->text(), kPause);
            QVERIFY(w.tmr0().isEnabled());
            QCOMPARE(QApplication::activeModalWidget(), d);
        }));
    }

    // A button's access key pressed just before Set Data opens clicks that button
    // when its press animation ends, with the dialog up. The command must not run:
    // a second Set Data deleted the dialog from under its own modal loop.
    void staleAccessKeyClickWhileSetDataShown_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Set Data") << "cmdSet_Refresh_Data";
        QTest::newRow("Pause") << "cmdPause_Nebulor";
        QTest::newRow("Full Screen") << "cmdFullScreen";
        QTest::newRow("Exit") << "cmdExit";
    }
    void staleAccessKeyClickWhileSetDataShown() {
        QFETCH(QString, button);
        frmNebulor w;
        bool exited = false;
        w.setExitHandler([&exited] { exited = true; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* const pressed = w.findChild<QPushButton*>(button);
        QVERIFY(pressed);

        // Connected after the window's own handler, so Set Data's direct click, which
        // shows the dialog, reaches it only once the dialog has closed.
        QSignalSpy clicks(pressed, &QPushButton::clicked);
        pressed->animateClick();  // what the access key does
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            const QPointer<frmSet_Refresh_Data> shown(d);
            QTRY_COMPARE(clicks.count(), 1);  // the animation's click, under the dialog
            QVERIFY(shown);
            QVERIFY(shown->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), shown.data());
        }));
        QVERIFY(!exited);
        QCOMPARE(w.cmdPause_Nebulor()->text(), kPause);
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("F&ull Screen"));
        QVERIFY(w.tmr0().isEnabled());
    }

    // Every way out unloads the dialog, and Set Data captions its button.
    void setDataUnloads_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "cmdOK";
        QTest::newRow("Cancel Changes") << "cmdCancel";
        QTest::newRow("close box") << "";
    }
    void setDataUnloads() {
        QFETCH(QString, how);
        frmNebulor w;
        QStringList messages;
        w.setMessageBoxHandler(
            [&messages](QWidget*, const nebulor::MessageBoxRequest& r) { messages << r.prompt; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The caption the button had before start-up renamed it, so the rename by
        // Set Data shows.
        w.cmdSet_Refresh_Data()->setText(QStringLiteral("&Set Data"));

        QPointer<frmSet_Refresh_Data> shown;
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            shown = d;
            if (how.isEmpty()) {
                d->close();
            } else {
                DialogButton(d, how.toLatin1().constData())->click();
            }
            QVERIFY(d->isUnloaded());
            QVERIFY(!d->isVisible());
        }));
        if (QTest::currentTestFailed()) return;
        QVERIFY(shown.isNull());
        QVERIFY(!w.settingsDialog());
        QCOMPARE(w.cmdSet_Refresh_Data()->text(), QStringLiteral("&Refresh Data"));
        QCOMPARE(messages, QStringList());
    }

    // The dialog's lower edge sits at the frame's height as it was when the dialog
    // loaded, 200 twips in from the screen's right edge.
    void dialogLoadPosition_data() {
        QTest::addColumn<bool>("pauseFirst");   // loads the dialog hidden before the switch
        QTest::addColumn<bool>("fullScreen");   // switch to full screen before Set Data
        QTest::addColumn<bool>("loadsInFull");  // the frame height it loads at is the screen's
        QTest::newRow("start-up layout") << false << false << false;
        QTest::newRow("after full screen") << false << true << true;
        QTest::newRow("loaded hidden, then full screen") << true << true << false;
    }
    void dialogLoadPosition() {
        QFETCH(bool, pauseFirst);
        QFETCH(bool, fullScreen);
        QFETCH(bool, loadsInFull);
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const nebulor::TwipsSize screen = w.screenTwips();
        const double dpi = w.logicalDpi();
        const QPoint origin = w.screen()->geometry().topLeft();
        const double frameHeight = loadsInFull ? screen.Height : screen.Height - 300.0 - 495.0;

        if (pauseFirst) w.cmdPause_Nebulor()->click();
        if (fullScreen) w.cmdFullScreen()->click();

        QPoint normalTopLeft;
        QPoint expected;
        QPoint actual;
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            // The outer edges, frame included, are what the dialog places.
            const double width = nebulor::PixelsToTwips(d->frameGeometry().width(), dpi);
            const double height = nebulor::PixelsToTwips(d->frameGeometry().height(), dpi);
            const auto topLeft = [&](double sceneHeight) {
                const TwipsRect rect = nebulor::DialogLoadRect(screen, sceneHeight, width, height);
                return origin + nebulor::TwipsToPixelRect(rect, dpi).topLeft();
            };
            normalTopLeft = topLeft(screen.Height - 795.0);
            expected = topLeft(frameHeight);
            actual = d->frameGeometry().topLeft();
            d->reject();
        }));
        QCOMPARE(actual, expected);
        if (loadsInFull) QVERIFY(expected.y() > normalTopLeft.y());
    }

    // A new layout, as the monitors' changes bring, keeps what the user made of
    // the window: the frame full screen, the model paused and unchanged, and an
    // open dialog the user moved goes back to where it loads.
    void newLayoutKeepsTheStateItFinds() {
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cmdFullScreen()->click();
        w.cmdPause_Nebulor()->click();
        const QList<StarPlace> stars = StarPlaces(w.universe());
        const float h = w.universe().H;
        const float wide = w.universe().W;
        const QRect window = w.geometry();
        QRect loadedAt;
        QRect afterLayout;
        QVERIFY(WhileSetDataShown(w, [&](frmSet_Refresh_Data* d) {
            loadedAt = d->frameGeometry();
            d->move(d->pos() - QPoint(150, 90));
            QVERIFY(d->frameGeometry() != loadedAt);
            w.LayOutOnPrimaryScreen();
            afterLayout = d->frameGeometry();
        }));
        QCOMPARE(afterLayout, loadedAt);
        QCOMPARE(w.geometry(), window);
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("Close F&ull Screen"));
        const nebulor::TwipsSize screen = w.screenTwips();
        QVERIFY(w.sceneFrame() == (TwipsRect{0.0, 0.0, screen.Width, screen.Height}));
        QCOMPARE(w.universe().H, h);
        QCOMPARE(w.universe().W, wide);
        QVERIFY(StarPlaces(w.universe()) == stars);
        QCOMPARE(w.cmdPause_Nebulor()->text(), kProcess);
        QVERIFY(!w.tmr0().isEnabled() && !w.tmr1().isEnabled());
    }

    // Full screen puts the frame over the whole screen, the way back restores the
    // start-up frame exactly. H and W follow the frame less the Level 0 size of the
    // reference star (start-up took the designed 495 instead, so the normal layout
    // ends 245 twips larger than at start-up).
    void fullScreenAndBack() {
        frmNebulor w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const nebulor::TwipsSize screen = w.screenTwips();
        const double dpi = w.logicalDpi();
        const TwipsRect startFrame = w.sceneFrame();
        const QRect startPixels = w.fraNebulor()->geometry();
        const float startH = w.universe().H;
        const float startW = w.universe().W;
        const QRect setDataPixels = w.cmdSet_Refresh_Data()->geometry();
        const QRect labelPixels = w.lblInterval()->geometry();

        w.cmdFullScreen()->click();
        const TwipsRect whole{0.0, 0.0, screen.Width, screen.Height};
        QVERIFY(w.sceneFrame() == whole);
        QCOMPARE(w.fraNebulor()->geometry(), nebulor::TwipsToPixelRect(whole, dpi));
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("Close F&ull Screen"));
        QCOMPARE(w.fraNebulor()->caption(), QString());
        QCOMPARE(w.universe().H, static_cast<float>(screen.Height - 250.0));
        QCOMPARE(w.universe().W, static_cast<float>(screen.Width - 250.0));
        QCOMPARE(w.cmdSet_Refresh_Data()->geometry(), setDataPixels);
        QCOMPARE(w.lblInterval()->geometry(), labelPixels);

        // The focus is elsewhere, so the way back has to move it.
        w.cmdExit()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), w.cmdExit());

        w.cmdFullScreen()->click();
        const TwipsRect normal{100.0, 100.0, screen.Width - 200.0, screen.Height - 300.0 - 495.0};
        QVERIFY(w.sceneFrame() == normal);
        QVERIFY(w.sceneFrame() == startFrame);
        QCOMPARE(w.fraNebulor()->geometry(), startPixels);
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("F&ull Screen"));
        QCOMPARE(w.fraNebulor()->caption(), QStringLiteral("The Universe"));
        QCOMPARE(QApplication::focusWidget(), w.cmdSet_Refresh_Data());
        QCOMPARE(w.universe().H, static_cast<float>(screen.Height - 300.0 - 495.0 - 250.0));
        QCOMPARE(w.universe().W, static_cast<float>(screen.Width - 200.0 - 250.0));
        QCOMPARE(w.universe().H, startH + 245.0F);
        QCOMPARE(w.universe().W, startW + 245.0F);
        QCOMPARE(w.cmdSet_Refresh_Data()->geometry(), setDataPixels);
    }

    // The switch moves no star; while paused nothing moves at all until Process,
    // though H and W change at once.
    void switchWhilePausedMovesNoStar() {
        frmNebulor w;
        w.cmdPause_Nebulor()->click();
        for (int i = 0; i < 5; ++i) {
            w.tmr0_Timer();
            w.tmr1_Timer();
        }
        const QList<StarPlace> before = StarPlaces(w.universe());
        const float startH = w.universe().H;
        const float startW = w.universe().W;

        w.cmdFullScreen()->click();
        QTest::qWait(300);
        QVERIFY(w.universe().H != startH);
        QVERIFY(w.universe().W != startW);
        QVERIFY(StarPlaces(w.universe()) == before);

        w.cmdFullScreen()->click();
        QTest::qWait(300);
        QVERIFY(StarPlaces(w.universe()) == before);

        w.cmdPause_Nebulor()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!(StarPlaces(w.universe()) == before), 5000);
    }

    // The frame grown over the whole screen stays under the buttons, so the way back
    // can be clicked.
    void fullScreenButtonsStayClickable() {
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cmdFullScreen()->click();
        for (QPushButton* b :
             {w.cmdSet_Refresh_Data(), w.cmdExit(), w.cmdPause_Nebulor(), w.cmdFullScreen()}) {
            const QPoint centre = b->geometry().center();
            QVERIFY(w.fraNebulor()->geometry().contains(centre));
            QCOMPARE(w.childAt(centre), b);
        }
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w.cmdFullScreen()->geometry().center());
        QTRY_COMPARE(w.cmdFullScreen()->text(), QStringLiteral("F&ull Screen"));
        QCOMPARE(w.fraNebulor()->caption(), QStringLiteral("The Universe"));
    }

    // "Close F&ull Screen" is the longest caption of the row: it shrinks to fit its
    // designed button instead of being cut off, and the font grows back after.
    void buttonCaptionsFitTheirButtons() {
        frmNebulor w;
        const auto fits = [&w](QPushButton* b) {
            const int margin = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            const QRectF needed = QFontMetricsF(b->font()).boundingRect(
                QRectF(0, 0, 1e6, 1e6), Qt::TextShowMnemonic, b->text());
            return needed.width() <= b->width() - margin &&
                   QFontInfo(b->font()).pointSizeF() <= QFontInfo(w.font()).pointSizeF();
        };
        const auto allFit = [&] {
            for (QPushButton* b :
                 {w.cmdSet_Refresh_Data(), w.cmdExit(), w.cmdPause_Nebulor(), w.cmdFullScreen()}) {
                if (!fits(b)) return false;
            }
            return true;
        };
        QVERIFY(allFit());
        w.cmdFullScreen()->click();
        w.cmdPause_Nebulor()->click();
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("Close F&ull Screen"));
        QVERIFY(allFit());
        const QFont full = w.cmdFullScreen()->font();
        w.cmdFullScreen()->click();
        QVERIFY(allFit());
        QVERIFY(QFontInfo(w.cmdFullScreen()->font()).pointSizeF() >= QFontInfo(full).pointSizeF());
    }

    // The rates the timers deliver: nothing before the first firings, then close to
    // the 10 per second that 100 ms asks for.
    void deliveredRates() {
        frmNebulor w;
        QVERIFY(w.baseRateDelivered().contains(QStringLiteral("no firings")));
        QVERIFY(w.level1RateDelivered().contains(QStringLiteral("no firings")));
        QTest::qWait(1500);
        for (const QString& text : {w.baseRateDelivered(), w.level1RateDelivered()}) {
            const std::optional<double> rate = DeliveredRate(text);
            QVERIFY2(rate, qPrintable(text));
            QVERIFY2(*rate >= 5.0 && *rate <= 15.0, qPrintable(text));
        }
    }

    // Each label tells its own timer's rate: the Level 1 timer is slowed to 300 ms
    // (about 3.3 a second) so the two cannot be mistaken for each other.
    void rateLabelTooltips_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::newRow("base") << "lblInterval" << 5.0 << 15.0;
        QTest::newRow("Level 1") << "lblIntervalL1" << 2.0 << 4.6;
    }
    void rateLabelTooltips() {
        QFETCH(QString, label);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        frmNebulor w;
        w.tmr1().setInterval(300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(1500);
        auto* target = w.findChild<QLabel*>(label);
        QVERIFY(target);
        const QPoint at(5, 5);
        QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
        const bool taken = QApplication::sendEvent(target, &help);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        QVERIFY(taken);
        QVERIFY2(shown.contains(QStringLiteral("Delivered")), qPrintable(shown));
        const std::optional<double> rate = DeliveredRate(shown);
        QVERIFY2(rate && *rate >= lowest && *rate <= highest, qPrintable(shown));
    }
};

QTEST_MAIN(MainWindowCommandsTest)
#include "main_window_commands_test.moc"
