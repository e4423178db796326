// What an EWMH window manager on X11 is told and asked about our windows. On any
// other platform, or with no window manager running, every call is a no-op.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace nebulor {

// Whether the program runs on X11 (Qt's xcb platform).
bool OnX11();

// Marks the window, before it is first shown, as one no task bar or pager lists
// and that covers its monitor above any panel.
void KeepOutOfTaskBarAndOverPanels(QWidget& window);

// Puts a window kept over panels at `rect`. Managers differ on whether a full-screen
// window may move to another monitor, so on X11 a shown window leaves the
// full-screen state for the move and takes it again on arrival.
void MoveFullScreenWindow(QWidget& window, const QRect& rect);

// The frame the window manager will put around the window once it is mapped.
// Zero margins when no window manager runs; nothing when one runs but does not
// answer before `deadlineMs`, or off X11.
std::optional<QMargins> FrameExtentsBeforeMapping(QWidget& window, int deadlineMs);

}  // namespace nebulor
