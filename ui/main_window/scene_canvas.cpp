#include "main_window/scene_canvas.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "rgb_colour.h"
#include "twips.h"

namespace nebulor {
namespace {

// The caption is black; on a dark background it gets a light plate to stay readable.
QColor CaptionPlate(const QColor& background) {
    return qGray(background.rgb()) >= 128 ? background : QColor(224, 224, 224);
}

}  // namespace

SceneCanvas::SceneCanvas(const UniverseState& state, QColor background, QWidget* parent)
    : QWidget(parent),
      state_(state),
      background_(background),
      pacer_([this] { return RepaintChanges(); }, this) {
    // Every paint covers all it is asked to, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LayOutCaption();
}

void SceneCanvas::setLogicalDpi(double dpi) {
    dpi_ = dpi;
    update();
}

void SceneCanvas::setCaption(const QString& caption) {
    caption_ = caption;
    LayOutCaption();
    update();
}

SceneCanvas::Looks SceneCanvas::CurrentLooks() const {
    const TwipsSize frame{PixelsToTwips(width(), dpi_), PixelsToTwips(height(), dpi_)};
    return LooksOf(state_, {frame, dpi_, 1.0, ToRgb(background_)});
}

QRegion SceneCanvas::ChangesSincePainted(const Looks& now) const {
    return (unpainted_ + ChangedPixels(painted_, now, size())) & rect();
}

QRegion SceneCanvas::unpaintedChanges() const {
    return ChangesSincePainted(CurrentLooks());
}

// The pacer's turn: asks Qt to repaint what changed, if anything shows a change.
bool SceneCanvas::RepaintChanges() {
    const QRegion changed = unpaintedChanges();
    if (changed.isEmpty() || !isVisible()) return false;
    update(changed);
    return true;
}

// Paints into the window's backing store reach the screen; a render() into an
// image or a grab does not, and must not count as painted.
bool SceneCanvas::PaintsToScreen() {
    QBackingStore* store = window()->backingStore();
    return store != nullptr && redirected(nullptr) == store->paintDevice();
}

void SceneCanvas::paintEvent(QPaintEvent* event) {
    const Looks now = CurrentLooks();
    const QRegion& region = event->region();
    if (PaintsToScreen()) {
        // Changes since the last paint that fall outside this one stay owed.
        unpainted_ = ChangesSincePainted(now) - region;
        painted_ = now;
        pacer_.painted();
        if (!unpainted_.isEmpty()) pacer_.request();
    }
    QPainter painter(this);
    PaintBackground(painter, region);
    PaintStars(painter, region, now);
}

// The background, border and caption, one rectangle of the region at a time under a
// clip of that rectangle alone. Painting through a clip of many rectangles makes the
// raster engine set aside spans for every line of the region's height, far more
// memory than the paint itself needs.
void SceneCanvas::PaintBackground(QPainter& painter, const QRegion& region) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& area : region) {
        painter.setClipRect(area);
        painter.fillRect(area, background_);
        PaintBorderAndCaption(painter, area);
    }
}

void SceneCanvas::resizeEvent(QResizeEvent* event) {
    LayOutCaption();
    QWidget::resizeEvent(event);
}

void SceneCanvas::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        LayOutCaption();
    }
    QWidget::changeEvent(event);
}

void SceneCanvas::LayOutCaption() {
    const QFontMetricsF metrics(font());
    const double captionHeight = caption_.isEmpty() ? 0.0 : metrics.height();
    // The border runs through the middle of the caption's line, as on a group box.
    borderRect_ =
        QRectF(0.5, captionHeight / 2.0 + 0.5, width() - 1.0, height() - captionHeight / 2.0 - 1.0);
    // Two pixels clear of the line on every side, whichever way its pixels round.
    borderInside_ =
        borderRect_.adjusted(2.0, 2.0, -2.0, -2.0).toAlignedRect().adjusted(1, 1, -1, -1);
    captionRect_ = QRectF(8.0, 0.0, metrics.horizontalAdvance(caption_), captionHeight);
    LayOutCaptionText();
}

// One line placed as drawText places it, left-aligned and centred on the caption's
// line, so the pixels are the ones drawText gives; the text is shaped here once
// instead of on every paint that reaches the caption.
void SceneCanvas::LayOutCaptionText() {
    captionText_.clearLayout();
    captionText_.setText(caption_);
    captionText_.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(layoutDirection());
    captionText_.setTextOption(option);
    captionText_.setCacheEnabled(true);
    captionText_.beginLayout();
    QTextLine line = captionText_.createLine();
    double height = 0.0;
    if (line.isValid()) {
        line.setLineWidth(std::max(0.0, captionRect_.width()));
        line.setPosition(QPointF(0.0, 0.0));
        height = line.height();
    }
    captionText_.endLayout();
    // drawText rounds the centring offset to whole pixels, the way written here.
    const double offset = (captionRect_.height() - height) / 2.0;
    captionTextAt_ = QPointF(captionRect_.left(), captionRect_.top() - qRound(-offset));
}

void SceneCanvas::PaintBorderAndCaption(QPainter& painter, const QRect& area) const {
    // Stroking the whole border costs as much as a few stars, clipped or not.
    if (!borderInside_.contains(area)) {
        painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(borderRect_);
    }
    if (caption_.isEmpty()) return;

    const QRectF plate = captionRect_.adjusted(-3.0, 0.0, 3.0, 0.0);
    if (!area.intersects(plate.toAlignedRect())) return;
    painter.fillRect(plate, CaptionPlate(background_));
    painter.setPen(Qt::black);
    if (caption_.contains(QLatin1Char('&'))) {
        // An access-key mark is drawn as an underline, which the prepared text cannot do.
        painter.drawText(captionRect_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         caption_);
        return;
    }
    // The line alone, as drawText draws it: the whole layout's draw also sets up for
    // selections, which a caption never has.
    if (captionText_.lineCount() > 0) captionText_.lineAt(0).draw(&painter, captionTextAt_);
}

}  // namespace nebulor
