// What an EWMH window manager on X11 is told and asked about our windows. On any
// other platform, or with no window manager running, every call is a no-op.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace nebulor {

// Whether the program runs on X11 (Qt's xcb platform).
bool OnX11();

// Marks the window, before it is first shown, as one no task bar or pager lists
// and that covers its monitor above any panel.
void KeepOutOfTaskBarAndOverPanels(QWidget& window);

// A manager that keeps windows in layers (_WIN_LAYER) lifts a full-screen window
// over its panels only while that very window has the focus, not while a dialog
// of it does. `lift` asks it to keep the window above the panels all the same;
// it is given back to the normal layer when the dialog is no longer active.
void KeepAbovePanelsWhileDialogActive(QWidget& window, bool lift);

// Asks the manager again to show the window full screen, when it no longer
// holds that state: i3 ends full screen when it gives the focus to a dialog of
// the window, and does not take it up again when the dialog goes.
void KeepFullScreen(QWidget& window);

// Lists the window, before it is first shown, in no task bar or pager: a dialog
// of a window kept out of them.
void KeepOutOfTaskBar(QWidget& window);

// Puts a window kept over panels at `rect`. Managers differ on whether a full-screen
// window may move to another monitor, so on X11 a shown window leaves the
// full-screen state for the move and takes it again on arrival.
void MoveFullScreenWindow(QWidget& window, const QRect& rect);

// The frame the window manager will put around the window once it is mapped.
// Zero margins when no window manager runs; nothing when one runs but does not
// answer before `deadlineMs`, or off X11.
std::optional<QMargins> FrameExtentsBeforeMapping(QWidget& window, int deadlineMs);

// The frame the window manager reports around the window now (_NET_FRAME_EXTENTS),
// in logical pixels; nothing before it reports one, or off X11. Qt learns of a
// frame only on a later configure, and some managers send none until the window
// next moves, so a placement made meanwhile would take the client for the frame.
std::optional<QMargins> ReportedFrameExtents(const QWidget& window);

// Where the window's client area really is on the X server, in logical pixels,
// while it is mapped; nothing otherwise, or off X11. Qt keeps the position a
// window manager last told it, and some tell one off by their title bar.
std::optional<QRect> ClientRectOnServer(const QWidget& window);

// Calls `changed` (from the event loop) each time the window manager reports a
// new frame for `window`, for as long as the returned object lives.
class FrameExtentsWatch {
public:
    virtual ~FrameExtentsWatch() = default;
};
std::unique_ptr<FrameExtentsWatch> WatchFrameExtents(QWidget& window,
                                                     std::function<void()> changed);

}  // namespace nebulor
