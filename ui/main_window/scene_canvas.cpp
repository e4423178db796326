#include "main_window/scene_canvas.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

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
    : QWidget(parent), state_(state), background_(background), pacer_([this] { update(); }, this) {
    // Every paint covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneCanvas::setLogicalDpi(double dpi) {
    dpi_ = dpi;
    update();
}

void SceneCanvas::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void SceneCanvas::paintEvent(QPaintEvent* event) {
    pacer_.painted();
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(rect(), background_);
    PaintBorderAndCaption(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // Level 1 on top, so Level 0 stars in the background colour never cut into them.
    PaintLevel(painter, state_.shpStar0, true);
    PaintLevel(painter, state_.shpStar1, false);
}

void SceneCanvas::PaintBorderAndCaption(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const double captionHeight = caption_.isEmpty() ? 0.0 : metrics.height();
    // The border runs through the middle of the caption's line, as on a group box.
    const QRectF border(0.5, captionHeight / 2.0 + 0.5, width() - 1.0,
                        height() - captionHeight / 2.0 - 1.0);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(border);
    if (caption_.isEmpty()) return;

    const QRectF text(8.0, 0.0, metrics.horizontalAdvance(caption_), captionHeight);
    painter.fillRect(text.adjusted(-3.0, 0.0, 3.0, 0.0), CaptionPlate(background_));
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption_);
}

void SceneCanvas::PaintLevel(QPainter& painter, const Star (&stars)[kClassCount][kStarsPerClass],
                             bool skipBackgroundColoured) const {
    const Rgb background = ToRgb(background_);
    // The frame's extent in the model's units, once per level rather than per star.
    const TwipsSize frame{PixelsToTwips(width(), dpi_), PixelsToTwips(height(), dpi_)};
    for (const auto& classStars : stars) {
        for (const Star& star : classStars) {
            if (!star.Visible) continue;
            // A star in the background colour would only erase the border and caption.
            if (skipBackgroundColoured && star.FillColor == background &&
                star.BorderColor == background) {
                continue;
            }
            PaintStar(painter, star, frame);
        }
    }
}

void SceneCanvas::PaintStar(QPainter& painter, const Star& star, const TwipsSize& frame) const {
    const double left = star.Left;
    const double top = star.Top;
    // Anything wholly outside the frame goes before any conversion, so positions far
    // off the scene never reach the painter. Phrased so that NaN is skipped as well.
    if (!(left < frame.Width && top < frame.Height && left + star.Width > 0.0 &&
          top + star.Height > 0.0)) {
        return;
    }
    const QRectF bounds(TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_),
                        TwipsToPixels(star.Width, dpi_), TwipsToPixels(star.Height, dpi_));
    painter.setPen(QPen(ToQColor(star.BorderColor), 1.0));
    painter.setBrush(ToQColor(star.FillColor));
    // Inset by half the pen so the outline stays inside the star's diameter.
    painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace nebulor
