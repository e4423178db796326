// One type size per window: every caption of the main window and of the "Set
// Data" dialog in one point size, the largest at which each caption, as the style
// lays it out, stays inside its own control and clear of every other control; the
// same size whatever caption a control shows. Run once per screen DPI (ctest
// hands the offscreen platform a screen of 3840x2160 pixels at that DPI).
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <optional>

#include "font_fit.h"
#include "main_window/main_window.h"
#include "main_window/main_window_layout.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "settings_dialog/settings_dialog.h"
#include "twips.h"

using nebulor::frmNebulor;
using nebulor::frmSet_Refresh_Data;

namespace {

constexpr double kFloorPoints = 5.0;
constexpr double kStepPoints = 0.5;

// The size asked for, as set on a control.
double Points(const QFont& font) {
    return font.pointSizeF();
}

// The window's own size: a font given in pixels has a point size only as resolved.
double BasePoints(const QWidget& window) {
    return QFontInfo(window.font()).pointSizeF();
}

// Where a control's caption goes, in its parent's coordinates: the room the style
// gives the text and the text's own rectangle laid out in it with `font`.
struct LaidOutCaption {
    QRectF room;
    QRectF text;
};

std::optional<LaidOutCaption> LayOutCaption(const QWidget& control, const QFont& font) {
    QRectF room;
    int flags = 0;
    QString text;
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text = button->text();
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        QStyle* style = button->style();
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        room = QRectF(style->subElementRect(QStyle::SE_PushButtonContents, &option, button)) &
               QRectF(button->rect().adjusted(margin, 0, -margin, 0));
        flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = text = box->text();
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
        room = label->contentsRect();
        flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) |
                (label->buddy() != nullptr ? Qt::TextShowMnemonic : 0);
    } else {
        return std::nullopt;
    }
    const QRectF laid = QFontMetricsF(font).boundingRect(room, flags, text);
    const QPointF at = control.pos();
    return LaidOutCaption{room.translated(at), laid.translated(at)};
}

QList<QWidget*> Controls(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) controls.append(child);
    }
    return controls;
}

// What of `other` a caption must keep off. A check box or label stacked under the
// caption's control may lie partly under it where it paints nothing: its own
// caption is checked to keep clear in turn, and a check box's indicator counts.
QRectF Ink(const QWidget& other, bool below) {
    if (below && qobject_cast<const QLabel*>(&other) != nullptr) return {};
    if (const auto* box = qobject_cast<const QCheckBox*>(&other); below && box != nullptr) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return QRectF(box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box))
            .translated(box->pos());
    }
    return other.geometry();
}

QList<QWidget*> Captioned(const QWidget& window) {
    QList<QWidget*> captioned;
    for (QWidget* c : Controls(window)) {
        if (LayOutCaption(*c, c->font())) captioned.append(c);
    }
    return captioned;
}

// Every captioned control of `window` that is on show, with its caption laid out
// in `font`, keeps it inside the room its style gives it (so inside itself) and
// off every other control on show. `hidden` leaves out the controls nobody sees
// and `ignored` those a control may lie over by design. Returns what is wrong.
QStringList CaptionFaults(const QWidget& window, const QFont& font, const QList<QWidget*>& hidden,
                          const QList<QWidget*>& ignored = {}) {
    QStringList faults;
    for (QWidget* control : Captioned(window)) {
        if (hidden.contains(control)) continue;
        const LaidOutCaption laid = *LayOutCaption(*control, font);
        const QString name = control->objectName();
        if (!laid.room.contains(laid.text)) {
            faults << QStringLiteral("%1 \"%2\" outside its room")
                          .arg(name, control->property("text").toString());
        }
        const QList<QWidget*> controls = Controls(window);
        for (QWidget* other : controls) {
            if (other == control || hidden.contains(other) || ignored.contains(other)) continue;
            if (laid.text.intersects(
                    Ink(*other, controls.indexOf(other) < controls.indexOf(control)))) {
                faults << QStringLiteral("%1 \"%2\" runs into %3")
                              .arg(name, control->property("text").toString(), other->objectName());
            }
        }
    }
    return faults;
}

// All captions of the window in one size, between the floor and the window's own font.
std::optional<double> SharedPoints(const QWidget& window) {
    std::optional<double> shared;
    for (QWidget* control : Captioned(window)) {
        const double points = Points(control->font());
        if (shared && *shared != points) return std::nullopt;
        shared = points;
    }
    return shared;
}

QFont WithPoints(const QFont& font, double points) {
    QFont sized = font;
    sized.setPointSizeF(points);
    return sized;
}

// The size one step above `points`, if the window's own font allows one.
std::optional<QFont> StepAbove(const QWidget& window, double points) {
    if (points + kStepPoints > BasePoints(window)) return std::nullopt;
    return WithPoints(window.font(), points + kStepPoints);
}

QString Joined(const QStringList& faults) {
    return faults.join(QStringLiteral("; "));
}

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    // Screen sizes in device pixels, as a window manager may give the window; the
    // window lays itself out for each as for a screen of that size.
    void mainWindowCaptions_data() {
        QTest::addColumn<QSize>("devicePixels");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }
    void mainWindowCaptions() {
        QFETCH(QSize, devicePixels);
        frmNebulor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize size = devicePixels / w.devicePixelRatio();
        const double widthTwips = nebulor::PixelsToTwips(size.width(), w.logicalDpi());
        // The two rate labels and the button row side by side, with their gaps.
        const double rowTwips = nebulor::kBaseRateLabelWidth + nebulor::kRateLabelWidth +
                                4.0 * (nebulor::kButtonWidth + nebulor::kGap) + 3.0 * nebulor::kGap;
        if (widthTwips < rowTwips) {
            QSKIP(
                "on a screen this narrow the designed layout puts the rate labels under the "
                "button row");
        }
        w.setGeometry(QRect(QPoint(0, 0), size));
        QCOMPARE(w.size(), size);

        // The labels the frame lies over are seen by no one, and the buttons lie
        // over the frame by design.
        const QList<QWidget*> underFrame = {w.findChild<QLabel*>(QStringLiteral("lblIntervalL3")),
                                            w.findChild<QLabel*>(QStringLiteral("lblIntervalL2"))};
        const QList<QWidget*> frame = {w.fraNebulor()};
        const std::optional<double> points = SharedPoints(w);
        QVERIFY2(points, "captions in more than one size");
        qInfo("%g DPI, %g device pixels a pixel: captions at %g of %g points", w.logicalDpi(),
              w.devicePixelRatio(), *points, BasePoints(w));
        QVERIFY(*points >= kFloorPoints && *points <= BasePoints(w));
        const std::optional<QFont> above = StepAbove(w, *points);
        bool fitsOneStepAbove = above.has_value();

        const auto check = [&](const QList<QWidget*>& hidden, const char* state) {
            QCOMPARE(SharedPoints(w), points);
            const QStringList faults =
                CaptionFaults(w, WithPoints(w.font(), *points), hidden, frame);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QString::fromLatin1(state) + ": " + Joined(faults)));
            if (above) fitsOneStepAbove &= CaptionFaults(w, *above, hidden, frame).isEmpty();
        };
        check(underFrame, "start-up");
        if (QTest::currentTestFailed()) return;

        // The longest intervals and the other captions of the pause and full-screen
        // buttons leave the size as it is: it belongs to the layout.
        w.tmr0().setInterval(65535);
        w.tmr1().setInterval(65535);
        w.CaptionRateLabels();
        w.cmdPause_Nebulor()->click();
        QCOMPARE(w.cmdPause_Nebulor()->text(), QStringLiteral("&Process"));
        check(underFrame, "longest intervals, paused");
        if (QTest::currentTestFailed()) return;
        w.cmdFullScreen()->click();
        QCOMPARE(w.cmdFullScreen()->text(), QStringLiteral("Close F&ull Screen"));
        check(underFrame + QList<QWidget*>{w.lblInterval(), w.lblIntervalL1()}, "full screen");
        if (QTest::currentTestFailed()) return;
        // No step larger would have done for every caption shown.
        QVERIFY2(!fitsOneStepAbove, qPrintable(QString::number(*points)));
    }

    // The dialog's controls have one place and size for every screen of a DPI; each
    // caption a control shows in turn is checked where it stands.
    void dialogCaptions() {
        frmNebulor w;
        frmSet_Refresh_Data d(w, &w);
        const std::optional<double> points = SharedPoints(d);
        QVERIFY2(points, "captions in more than one size");
        qInfo("%g DPI: captions at %g of %g points", w.logicalDpi(), *points, BasePoints(d));
        QVERIFY(*points >= kFloorPoints && *points <= BasePoints(d));
        const std::optional<QFont> above = StepAbove(d, *points);
        bool fitsOneStepAbove = above.has_value();
        const auto check = [&](const char* state) {
            QCOMPARE(SharedPoints(d), points);
            const QStringList faults = CaptionFaults(d, WithPoints(d.font(), *points), {});
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QString::fromLatin1(state) + ": " + Joined(faults)));
            if (above) fitsOneStepAbove &= CaptionFaults(d, *above, {}).isEmpty();
        };
        QPushButton* mode = d.findChild<QPushButton*>(QStringLiteral("cmdRefreshMode"));
        QPushButton* minMax = d.findChild<QPushButton*>(QStringLiteral("cmdMinMax"));
        QVERIFY(mode && minMax);
        check("at load");
        if (QTest::currentTestFailed()) return;
        mode->click();  // global: "Apply Instant &Update", "Now Updating Globally"
        d.cmdPause_Set_Refresh_Data()->click();
        QCOMPARE(d.cmdPause_Set_Refresh_Data()->text(), QStringLiteral("&Process"));
        check("global, paused");
        if (QTest::currentTestFailed()) return;
        mode->click();  // instant again: "Now Updateing Locally"
        minMax->click();
        QCOMPARE(minMax->text(), QStringLiteral("&Max"));
        check("instant, shrunk");
        if (QTest::currentTestFailed()) return;
        QVERIFY2(!fitsOneStepAbove, qPrintable(QString::number(*points)));
    }

    // A caption that fits at no size (a label the designed layout puts under the
    // button row on a narrow screen) is left to itself: the others keep the size
    // they would have without it, not the floor.
    void captionThatFitsNowhereDecidesNothing_data() {
        // The other caption's room, against the width it needs at the base size.
        QTest::addColumn<double>("roomShare");
        QTest::newRow("room to spare") << 2.0;
        QTest::newRow("three quarters of the room it needs") << 0.75;
    }
    void captionThatFitsNowhereDecidesNothing() {
        QFETCH(double, roomShare);
        const QFont base = WithPoints(QApplication::font(), 9.0);
        const QString caption = QStringLiteral("Refresh Data");
        const double width = QFontMetricsF(base).horizontalAdvance(caption);
        const QRectF tiny(0.0, 0.0, 2.0, 2.0);
        const QRectF room(0.0, 100.0, roomShare * width, width);
        const nebulor::CaptionSpace nowhere{tiny, tiny, {}, Qt::AlignLeft, {caption}};
        const nebulor::CaptionSpace other{room, room, {}, Qt::AlignLeft, {caption}};
        const double alone = Points(nebulor::SharedCaptionFont(base, {other}, {}));
        QCOMPARE(alone == 9.0, roomShare >= 1.0);
        QVERIFY(alone > kFloorPoints);
        QCOMPARE(Points(nebulor::SharedCaptionFont(base, {nowhere, other}, {})), alone);
    }
};

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
