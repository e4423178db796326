// The screensaver's host of the scene: the universe and its timers, drawn alone on
// a window another program gives (a screensaver's window, a settings dialog's
// preview, the root window). It paints into an image of the window's size and puts
// only the changed pixels on the window, at most once per display frame; it lays
// the scene out again when the window's size changes, puts back what an exposure
// asks for, and says when the window is gone.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <memory>

#include "scene/repaint_pacer.h"
#include "scene/star_painting.h"
#include "scene/start_settings.h"
#include "screensaver/saver_layout.h"
#include "screensaver/x11_target_window.h"

namespace nebulor {

class SceneModel;

class ScreensaverHost : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Starts the scene on `window` at once: `background` fills it and hidden Level 0
    // stars wear it; stars keep their size in twips at `logicalDpi`, in the window's
    // own (device) pixels per inch.
    ScreensaverHost(const StartSettings& start, std::unique_ptr<X11TargetWindow> window,
                    QColor background, double logicalDpi, QObject* parent = nullptr);
    ~ScreensaverHost() override;

    SceneModel& model() const { return *model_; }
    const X11TargetWindow& window() const { return *window_; }
    const SaverLayout& layout() const { return layout_; }
    // What the window has been given: the scene as last painted.
    const QImage& picture() const { return window_->picture(); }
    RepaintPacer& pacer() { return pacer_; }

    // Paints what changed since the last paint and puts it on the window now.
    void RepaintNow() { Repaint(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The window was destroyed, or the server refused a request on it: there is
    // nothing left to draw on.
    void windowGone();
    // Changed pixels have just been put on the window.
    void painted();

private:
    void LayOut();
    bool Repaint();
    void WindowGone();

    std::unique_ptr<X11TargetWindow> window_;
    SceneModel* model_;
    QColor background_;
    double dpi_;
    SaverLayout layout_;
    StarLooks painted_{};
    // The whole picture is to be painted again: a new size.
    bool wholeOwed_ = true;
    // Exposed parts gathered until the last event of a series.
    QRegion exposed_;
    bool gone_ = false;
    RepaintPacer pacer_;
};

}  // namespace nebulor
