// Keeps the keyboard with the modal window on windowing systems that do not know
// about modal windows.
#pragma once

class QEvent;
class QWidget;

namespace nebulor {

// For a window's changeEvent. A Wayland compositor that knows nothing of modal
// windows gives the focus to a window clicked behind one, and Qt drops every key
// sent to a window a modal one blocks, so the keyboard could reach neither. When
// `window` has just become active while a modal window blocks it, this asks for
// the modal window to be activated instead. On X11 the window manager has already
// done so and this asks for nothing new.
void PassActivationToModal(QWidget& window, const QEvent& event);

}  // namespace nebulor
