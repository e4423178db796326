// The scene frame fraNebulor: one widget that paints its border, its caption and
// every visible star straight from the universe state. Stars are positioned in
// twips from the frame's top-left corner and clipped to the frame.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "main_window/repaint_pacer.h"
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

    // The state has changed: repaint within one display frame.
    void sceneChanged() { pacer_.request(); }
    RepaintPacer& pacer() { return pacer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBorderAndCaption(QPainter& painter) const;
    void PaintLevel(QPainter& painter, const Star (&stars)[kClassCount][kStarsPerClass],
                    bool skipBackgroundColoured) const;
    void PaintStar(QPainter& painter, const Star& star, const TwipsSize& frame) const;

    const UniverseState& state_;
    QColor background_;
    double dpi_ = 96.0;
    QString caption_;
    RepaintPacer pacer_;
};

}  // namespace nebulor
