#include "screensaver/screensaver_host.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "rgb_colour.h"
#include "scene/scene_model.h"

namespace nebulor {

ScreensaverHost::ScreensaverHost(const StartSettings& start,
                                 std::unique_ptr<X11TargetWindow> window, QColor background,
                                 double logicalDpi, QObject* parent)
    : QObject(parent),
      window_(std::move(window)),
      model_(new SceneModel(start, this)),
      background_(background),
      dpi_(logicalDpi),
      pacer_([this] { return Repaint(); }, this) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        pacer_.setFrameInterval(RepaintPacer::FrameIntervalForRefreshRate(screen->refreshRate()));
    }
    connect(model_, &SceneModel::baseTicked, &pacer_, &RepaintPacer::request);
    connect(model_, &SceneModel::level1Stepped, &pacer_, &RepaintPacer::request);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // H and W take the reference star's designed size: the frame comes between the
    // settings and the stars, as in the main window's load.
    model_->LoadSettings(ToRgb(background_));
    LayOut();
    model_->LoadStars();
    Repaint();
}

ScreensaverHost::~ScreensaverHost() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ScreensaverHost::LayOut() {
    layout_ = LayOutSaver(window_->size(), dpi_);
    model_->SetFrame(layout_.frame.Height, layout_.frame.Width);
    wholeOwed_ = true;
}

// The pacer's turn, or an immediate one: the paint is done and on the window
// before this returns, so the pacer has no paint left to wait for.
bool ScreensaverHost::Repaint() {
    if (gone_) return false;
    const StarLooks now =
        LooksOf(model_->universe(), {layout_.frame, dpi_, layout_.scale, ToRgb(background_)});
    QImage& picture = window_->picture();
    const QRegion changed =
        wholeOwed_ ? QRegion(picture.rect()) : ChangedPixels(painted_, now, picture.size());
    painted_ = now;
    wholeOwed_ = false;
    if (changed.isEmpty()) return false;
    QPainter painter(&picture);
    for (const QRect& area : changed) painter.fillRect(area, background_);
    PaintStars(painter, changed, now);
    painter.end();
    window_->Put(changed);
    pacer_.painted();
    emit painted();
    return false;
}

void ScreensaverHost::WindowGone() {
    if (gone_) return;
    gone_ = true;
    emit windowGone();
}

bool ScreensaverHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (gone_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const xcb_window_t ours = window_->id();
    switch (event->response_type & ~0x80) {
        case 0: {
            // Requests on the window are never checked one by one: a refusal comes
            // here, and means the window went before its DestroyNotify was read.
            const auto* error = static_cast<const xcb_generic_error_t*>(message);
            if (error->resource_id != ours) return false;
            WindowGone();
            return true;
        }
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == ours) {
                WindowGone();
            }
            return false;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            const QSize size(configure->width, configure->height);
            if (configure->window != ours || size == window_->size()) return false;
            window_->setSize(size);
            LayOut();
            pacer_.request();
            return false;
        }
        case XCB_EXPOSE: {
            const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (expose->window != ours) return false;
            exposed_ += QRect(expose->x, expose->y, expose->width, expose->height);
            // A new size's whole picture is on its way; it covers every exposure.
            if (expose->count == 0 && !wholeOwed_) window_->Put(exposed_);
            if (expose->count == 0) exposed_ = QRegion();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace nebulor
