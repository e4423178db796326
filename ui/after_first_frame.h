// Work the first frame need not wait for: run once the window's first frame has
// been painted, so the window maps and shows its controls without it.
#pragma once

#include <functional>

class QWidget;

namespace nebulor {

// Runs `task` once, after the first expose of `window` (already shown) has been
// handled: Qt paints and flushes an exposed window before it returns to the event
// loop, so the frame is on the screen by then.
void RunAfterFirstFrame(QWidget& window, std::function<void()> task);

}  // namespace nebulor
