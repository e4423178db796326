// The scene frame fraNebulor: one widget that paints its border, its caption and
// every visible star straight from the universe state. Stars are positioned in
// twips from the frame's top-left corner and clipped to the frame.
//
// A change of the state repaints only the pixels it can have touched: the canvas
// remembers where and how it last painted each star, and after a change repaints
// the old and new bounds of every star that moved, appeared, vanished or changed
// colour. Layout changes (size, caption, DPI, palette) repaint the whole frame.
#pragma once

#include <QColor>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include "scene/repaint_pacer.h"
#include "scene/star_painting.h"
#include "twips.h"
#include "universe_state.h"

class QPainter;

namespace nebulor {

class SceneCanvas : public QWidget {
    Q_OBJECT

public:
    // `background` fills the frame; Level 0 stars painted in it cannot be told apart
    // from it, which is how they are hidden while they stay alive.
    SceneCanvas(const UniverseState& state, QColor background, QWidget* parent = nullptr);

    QColor background() const { return background_; }

    // The logical DPI that turns the model's twips into this widget's pixels.
    void setLogicalDpi(double dpi);
    double logicalDpi() const { return dpi_; }

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The state has changed: repaint what changed within one display frame.
    void sceneChanged() { pacer_.request(); }
    RepaintPacer& pacer() { return pacer_; }

    // The pixels a repaint now would have to cover: changes not yet painted.
    QRegion unpaintedChanges() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Looks = StarLooks;

    Looks CurrentLooks() const;
    // What the screen does not show yet of the state `now`, within the frame.
    QRegion ChangesSincePainted(const Looks& now) const;
    bool RepaintChanges();
    bool PaintsToScreen();
    void LayOutCaption();
    void LayOutCaptionText();
    void PaintBackground(QPainter& painter, const QRegion& region) const;
    void PaintBorderAndCaption(QPainter& painter, const QRect& area) const;

    const UniverseState& state_;
    QColor background_;
    double dpi_ = 96.0;
    QString caption_;
    // Laid out once per caption, font or size; painted as often as the frame.
    QTextLayout captionText_;
    QPointF captionTextAt_;
    QRectF captionRect_;
    QRectF borderRect_;
    // Pixels the border never touches.
    QRect borderInside_;
    // What the screen shows: each star as last painted there, and the changes since
    // that the paints so far have not covered.
    Looks painted_{};
    QRegion unpainted_;
    RepaintPacer pacer_;
};

}  // namespace nebulor
