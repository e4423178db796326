// The screensaver mode from start to end, once a QGuiApplication is running.
#pragma once

#include <cstdint>
#include <optional>

#include "scene/start_settings.h"

namespace nebulor {

// Draws the scene alone on `window` (the root window when absent) until the window
// goes (status 0) or SIGTERM or SIGINT ends the process (status 0, at once). A
// window that is not there or cannot be drawn on is one line on standard error and
// status 2; a platform other than X11, one line and status 1.
int RunScreensaver(const StartSettings& start, std::optional<std::uint32_t> window);

// From now on SIGTERM and SIGINT end the process at once with status 0. A host may
// stop the screensaver the moment it starts; RunScreensaver calls it too.
void ExitAtOnceOnSignals();

}  // namespace nebulor
