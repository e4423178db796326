// The screensaver mode from start to end, once a QGuiApplication is running.
#pragma once

#include <cstdint>
#include <optional>

#include "scene/start_settings.h"

namespace nebulor {

// Draws the scene alone on `window` (the root window when absent) until the window
// goes (status 0), or a signal ends the process once ExitAtOnceOnSignals has run. A
// window that is not there or cannot be drawn on is one line on standard error and
// status 2; a platform other than X11, one line and status 1.
int RunScreensaver(const StartSettings& start, std::optional<std::uint32_t> window);

// The primary screen's DPI in the device pixels the screensaver draws in.
double SaverDpi();

// From now on SIGTERM and SIGINT end the process at once with status 0. Called
// before the display is opened: a host may stop the screensaver the moment it starts.
void ExitAtOnceOnSignals();

}  // namespace nebulor
