// The main window under the offscreen platform: start-up state, controls,
// timer wiring, the exit paths and what the scene frame shows.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "rgb_colour.h"

using nebulor::frmNebulor;
using nebulor::ModelTimer;
using nebulor::Star;
using nebulor::UniverseState;

namespace {

bool AnyLevel1Visible(const UniverseState& state) {
    for (const auto& stars : state.shpStar1) {
        for (const Star& star : stars) {
            if (star.Visible) return true;
        }
    }
    return false;
}

QColor ClassColour(int starClass) {
    return nebulor::ToQColor(nebulor::ClassColour(starClass));
}

QColor PaletteBackground() {
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsNamesAndCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cmdFullScreen") << "cmdFullScreen"
                                       << "F&ull Screen";
        QTest::newRow("cmdPause_Nebulor") << "cmdPause_Nebulor"
                                          << "&Pause";
        QTest::newRow("cmdExit") << "cmdExit"
                                 << "E&xit";
        QTest::newRow("cmdSet_Refresh_Data") << "cmdSet_Refresh_Data"
                                             << "&Refresh Data";
        QTest::newRow("lblInterval") << "lblInterval"
                                     << "Base refresh rate  =  100  ms";
        QTest::newRow("lblIntervalL1") << "lblIntervalL1"
                                       << "Level 1 refresh rate  =  100  ms";
        QTest::newRow("lblIntervalL3") << "lblIntervalL3"
                                       << "Level 3 refresh rate";
        QTest::newRow("lblIntervalL2") << "lblIntervalL2"
                                       << "Level 2 refresh rate";
    }
    void controlsNamesAndCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        frmNebulor w;
        if (auto* button = w.findChild<QPushButton*>(name)) {
            QCOMPARE(button->text(), caption);
        } else {
            auto* label = w.findChild<QLabel*>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), caption);
        }
    }

    void windowFrameAndTimers() {
        frmNebulor w;
        QCOMPARE(w.objectName(), QStringLiteral("frmNebulor"));
        QCOMPARE(w.windowTitle(), QStringLiteral("The Nebulor"));
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w.windowType(), Qt::Tool);
        auto* frame = w.findChild<nebulor::SceneCanvas*>(QStringLiteral("fraNebulor"));
        QVERIFY(frame);
        QCOMPARE(frame->caption(), QStringLiteral("The Universe"));
        QCOMPARE(frame->background(), PaletteBackground());
        for (const char* name : {"tmr0", "tmr1"}) {
            auto* timer = w.findChild<ModelTimer*>(QLatin1String(name));
            QVERIFY2(timer, name);
            QVERIFY(timer->isEnabled());
            QCOMPARE(timer->interval(), 100);
            QVERIFY(timer->isRunning());
        }
    }

    // The state after start-up, checked against the screen the window opened on.
    void startUpState() {
        frmNebulor w;
        const QScreen& screen = *w.screen();
        const double dpi = screen.logicalDotsPerInch();
        const double sw = screen.geometry().width() * 1440.0 / dpi;
        const double sh = screen.geometry().height() * 1440.0 / dpi;
        QCOMPARE(w.screenTwips().Width, sw);
        QCOMPARE(w.screenTwips().Height, sh);
        QCOMPARE(w.geometry(), screen.geometry());

        const UniverseState& state = w.universe();
        const float h = static_cast<float>(sh - 300.0 - 495.0 - 495.0);
        const float wd = static_cast<float>(sw - 200.0 - 495.0);
        QCOMPARE(state.H, h);
        QCOMPARE(state.W, wd);
        const float top = static_cast<float>(h * 0.5 - 495.0);
        const float left = static_cast<float>(wd * 0.5 - 495.0);
        const QColor background = PaletteBackground();
        for (int c = 0; c < nebulor::kClassCount; ++c) {
            for (int i = 0; i < nebulor::kStarsPerClass; ++i) {
                const Star& s0 = state.shpStar0[c][i];
                const Star& s1 = state.shpStar1[c][i];
                QVERIFY(!s0.Visible);
                QVERIFY(!s1.Visible);
                QCOMPARE(s0.Width, 250.0F);
                QCOMPARE(nebulor::ToQColor(s0.FillColor), background);
                QCOMPARE(s1.Top, top);
                QCOMPARE(s1.Left, left);
            }
        }
        QCOMPARE(state.L0_Hidden, nebulor::kOn);
        QCOMPARE(state.Attract, 0.1F);
    }

    // The button row right to left on one line, the frame above it ending where the
    // row ends, the buttons above the frame and the static labels under it.
    void layoutAndStacking() {
        frmNebulor w;
        const QRect full = w.cmdFullScreen()->geometry();
        const QRect pause = w.cmdPause_Nebulor()->geometry();
        const QRect exit = w.cmdExit()->geometry();
        const QRect set = w.cmdSet_Refresh_Data()->geometry();
        const QRect frame = w.fraNebulor()->geometry();
        for (const QRect& b : {pause, exit, set}) QCOMPARE(b.top(), full.top());
        QVERIFY(pause.right() < full.left());
        QVERIFY(exit.right() < pause.left());
        QVERIFY(set.right() < exit.left());
        QVERIFY(frame.bottom() < full.top());
        QCOMPARE(frame.right(), full.right());
        QVERIFY(full.right() < w.width() - 1);
        QVERIFY(w.lblInterval()->geometry().top() > frame.bottom());
        QVERIFY(w.lblIntervalL1()->geometry().left() > w.lblInterval()->geometry().right());

        // The static labels show only in the strip left of the frame.
        auto* l3 = w.findChild<QLabel*>(QStringLiteral("lblIntervalL3"));
        const int l3Middle = l3->geometry().center().y();
        QCOMPARE(w.childAt(frame.left() - 1, l3Middle), l3);
        QCOMPARE(w.childAt(frame.left() + 20, l3Middle), w.fraNebulor());

        w.fraNebulor()->setGeometry(w.rect());  // as a frame grown over the whole screen
        for (QPushButton* b :
             {w.cmdFullScreen(), w.cmdPause_Nebulor(), w.cmdExit(), w.cmdSet_Refresh_Data()}) {
            QCOMPARE(w.childAt(b->geometry().center()), b);
        }
    }

    // The designed label widths are narrow for today's fonts: the caption shrinks to
    // fit instead of losing its number, also for the longest interval.
    void rateCaptionsFitTheirLabels_data() {
        QTest::addColumn<int>("interval");
        QTest::newRow("start-up") << 100;
        QTest::newRow("longest") << 65535;
    }
    void rateCaptionsFitTheirLabels() {
        QFETCH(int, interval);
        frmNebulor w;
        w.tmr0().setInterval(interval);
        w.tmr1().setInterval(interval);
        w.CaptionRateLabels();
        for (QLabel* label : {w.lblInterval(), w.lblIntervalL1()}) {
            QVERIFY(label->text().contains(QString::number(interval) + QStringLiteral("  ms")));
            const double textWidth = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            QVERIFY2(textWidth <= label->contentsRect().width(), qPrintable(label->text()));
            QVERIFY(QFontInfo(label->font()).pointSizeF() <= QFontInfo(w.font()).pointSizeF());
        }
    }

    // Ticks bring both levels to life, but the Level 0 stars wear the background
    // colour, so only Level 1 stars can be seen.
    void ticksBringStarsAliveLevel0InBackgroundColour() {
        frmNebulor w;
        w.tmr0().setEnabled(false);
        w.tmr1().setEnabled(false);
        for (int i = 0; i < 5; ++i) {
            w.tmr0_Timer();
            w.tmr1_Timer();
        }
        QVERIFY(AnyLevel1Visible(w.universe()));
        const nebulor::Rgb background = nebulor::ToRgb(PaletteBackground());
        int level0Alive = 0;
        for (const auto& stars : w.universe().shpStar0) {
            for (const Star& star : stars) {
                if (!star.Visible) continue;
                ++level0Alive;
                QVERIFY(star.FillColor == background && star.BorderColor == background);
            }
        }
        QVERIFY(level0Alive > 0);
    }

    // Both timers reach their cycles through the event loop: tmr0 gives births, and
    // with tmr0 stopped tmr1 alone still moves the Level 1 stars.
    void timersDriveTheCycles() {
        frmNebulor w;
        QTRY_VERIFY_WITH_TIMEOUT(AnyLevel1Visible(w.universe()), 5000);
        w.tmr0().setEnabled(false);
        const UniverseState before = w.universe();
        const auto moved = [&] {
            for (int c = 0; c < nebulor::kClassCount; ++c) {
                for (int i = 0; i < nebulor::kStarsPerClass; ++i) {
                    const Star& now = w.universe().shpStar1[c][i];
                    const Star& then = before.shpStar1[c][i];
                    if (now.Left != then.Left || now.Top != then.Top) return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(moved(), 5000);
        for (int c = 0; c < nebulor::kClassCount; ++c) {
            QCOMPARE(w.universe().Stars0[c], before.Stars0[c]);  // no base tick since
        }
    }

    void escapeAndAccessKeyExit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier);
    }
    void escapeAndAccessKeyExit() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        frmNebulor w;
        int exits = 0;
        w.setExitHandler([&exits] { ++exits; });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cmdPause_Nebulor()->setFocus();
        // Through the window, as the platform delivers keys, so shortcuts are matched.
        QTest::keyClick(w.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An access key animates the click, which lands a moment later.
        QTRY_COMPARE(exits, 1);
        QTest::qWait(200);
        QCOMPARE(exits, 1);
    }

    // Closing the window by the window manager ends the program like Exit: a tool
    // window would otherwise leave it running with nothing on screen.
    void closingTheWindowExits() {
        frmNebulor w;
        int exits = 0;
        w.setExitHandler([&exits] { ++exits; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.close());
        QCOMPARE(exits, 1);
    }

    void otherKeysDoNotExit() {
        frmNebulor w;
        int exits = 0;
        w.setExitHandler([&exits] { ++exits; });
        QTest::keyClick(&w, Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Enter);
        QCOMPARE(exits, 0);
    }

    // After some ticks the frame shows a Level 1 star's colour at its centre and the
    // background where no star is.
    void paintedSceneShowsLevel1Stars() {
        frmNebulor w;
        w.tmr0().setEnabled(false);
        w.tmr1().setEnabled(false);
        for (int i = 0; i < 5; ++i) w.tmr0_Timer();
        const UniverseState& state = w.universe();
        const double k = w.screen()->logicalDotsPerInch() / 1440.0;
        QImage image(w.fraNebulor()->size(), QImage::Format_RGB32);
        w.fraNebulor()->render(&image);

        struct Disc {
            double x, y, r;
            QColor colour;
        };
        QList<Disc> discs;
        for (int c = 0; c < nebulor::kClassCount; ++c) {
            for (const Star& s : state.shpStar1[c]) {
                const double r = s.Width * k / 2.0;
                if (s.Visible) discs.append({s.Left * k + r, s.Top * k + r, r, ClassColour(c)});
            }
        }
        // Pixels near any disc's edge are blended by antialiasing; only those well
        // inside or well outside every disc have an exact colour.
        const auto nearAnEdge = [&](QPointF p) {
            for (const Disc& d : discs) {
                if (std::abs(std::hypot(p.x() - d.x, p.y() - d.y) - d.r) < 2.0) return true;
            }
            return false;
        };
        const auto covering = [&](QPointF p) {
            QList<QColor> colours;
            for (const Disc& d : discs) {
                if (std::hypot(p.x() - d.x, p.y() - d.y) < d.r) colours << d.colour;
            }
            return colours;
        };

        const QRect inside = image.rect().adjusted(40, 40, -40, -40);
        int starsChecked = 0;
        for (const Disc& d : discs) {
            const QPoint pixel(int(std::floor(d.x)), int(std::floor(d.y)));
            const QPointF centre = QPointF(pixel) + QPointF(0.5, 0.5);
            if (!inside.contains(pixel) || nearAnEdge(centre)) continue;
            QVERIFY(covering(centre).contains(image.pixelColor(pixel)));
            ++starsChecked;
        }
        QVERIFY(starsChecked > 0);

        int backgroundChecked = 0;
        for (int y = inside.top(); y < inside.bottom(); y += 37) {
            for (int x = inside.left(); x < inside.right(); x += 37) {
                const QPointF centre(x + 0.5, y + 0.5);
                if (!covering(centre).isEmpty() || nearAnEdge(centre)) continue;
                QCOMPARE(image.pixelColor(x, y), PaletteBackground());
                ++backgroundChecked;
            }
        }
        QVERIFY(backgroundChecked > 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
