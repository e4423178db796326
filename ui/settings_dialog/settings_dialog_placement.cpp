// Where the settings dialog goes: its outer edges, frame included, turned into
// the client area Qt places, and placed again when the window manager reports a
// frame other than the one the dialog was placed with.
#include <QEvent>
#include <QPushButton>
#include <QWindow>

#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_dialog_captions.h"
#include "settings_dialog/settings_dialog_layout.h"

namespace nebulor {

void frmSet_Refresh_Data::PlaceAsAtLoad() {
    PlaceForLoad(host_.sceneFrameHeight());
}

// A shrunk dialog is shrunk again from its new place, so Max restores that place.
void frmSet_Refresh_Data::PlaceForLoad(double sceneFrameHeight) {
    const bool shrunk = cmdMinMax_->text() == kMaxCaption;
    const TwipsRect own =
        shrunk ? TwipsRect{Form_Left, Form_Top, Form_Width, Form_Height} : GeometryTwips();
    const TwipsRect place =
        DialogLoadRect(host_.screenTwips(), sceneFrameHeight, own.Width, own.Height);
    if (shrunk) {
        SaveNormalGeometry(place);
        SetGeometryTwips(ShrunkDialogRect(host_.screenTwips(), place));
    } else {
        SetGeometryTwips(place);
    }
    loadSceneFrameHeight_ = sceneFrameHeight;
}

// The frame an X11 window manager reports, or else the one Qt has been told of
// while the dialog is on screen, if any.
std::optional<QMargins> frmSet_Refresh_Data::ReportedFrame() const {
    if (std::optional<QMargins> reported = ReportedFrameExtents(*this)) return reported;
    if (!isVisible()) return std::nullopt;
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    if (outer == client) return std::nullopt;
    return QMargins(client.left() - outer.left(), client.top() - outer.top(),
                    outer.right() - client.right(), outer.bottom() - client.bottom());
}

TwipsRect frmSet_Refresh_Data::GeometryTwips() const {
    return DialogOuterRect(ClientRectOnServer(*this).value_or(geometry()), host_.logicalDpi(),
                           host_.screenOrigin(), ReportedFrame().value_or(frame_));
}

void frmSet_Refresh_Data::SetGeometryTwips(const TwipsRect& rect) {
    frame_ = ReportedFrame().value_or(frame_);
    loadSceneFrameHeight_.reset();
    placedOuter_ = rect;
    placedClient_ = DialogClientRect(rect, host_.logicalDpi(), host_.screenOrigin(), frame_);
    setGeometry(placedClient_);
    // The native window exists before the first show (the frame question needs it),
    // and Qt moves a hidden widget's native window only when it shows it. Until then
    // a configure event from the window manager would put the widget back where the
    // native window still is, and the first show would go where the manager likes.
    if (!isVisible() && windowHandle() != nullptr) windowHandle()->setGeometry(placedClient_);
}

// A frame first reported once the dialog is on screen, and unlike the one it was
// placed with, places the dialog again so its outer edges are where they were
// meant to be; unless the user has moved or resized it since. The load placement
// is worked out afresh, for the dialog's own outer size has changed with it.
void frmSet_Refresh_Data::MatchReportedFrame() {
    const std::optional<QMargins> reported = ReportedFrame();
    if (!reported || *reported == frame_) return;
    frame_ = *reported;
    if (geometry() != placedClient_) return;
    if (loadSceneFrameHeight_) {
        PlaceForLoad(*loadSceneFrameHeight_);
    } else {
        SetGeometryTwips(placedOuter_);
    }
}

bool frmSet_Refresh_Data::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
        MatchReportedFrame();
    }
    return handled;
}

}  // namespace nebulor
