// Which windowing platform the program asks Qt for. Both windows are placed at exact
// screen positions, and a Wayland client cannot place its windows; so where an X11
// display is at hand too (XWayland), the program runs there. Pure, so that every
// combination can be checked without a display.
#pragma once

#include <string>

namespace nebulor {

struct PlatformSurroundings {
    // The user named a platform: QT_QPA_PLATFORM, or a -platform argument.
    bool platformChosen = false;
    // A Wayland compositor is reachable: WAYLAND_DISPLAY, or XDG_SESSION_TYPE=wayland.
    bool waylandDisplay = false;
    // An X11 server is reachable: DISPLAY.
    bool x11Display = false;
};

// The platform plugins to ask for, in Qt's "first;fallback" form, or "" to leave the
// choice to Qt. A platform the user chose always stands.
std::string ChoosePlatform(const PlatformSurroundings& around);

// Whether the platform Qt runs on places top-level windows itself, ignoring the
// positions the program asks for (Wayland does).
bool CompositorPlacesWindows(const std::string& platformName);

// Reads the surroundings from the process environment and argv.
PlatformSurroundings ReadPlatformSurroundings(int argc, const char* const* argv);

// Sets QT_QPA_PLATFORM to ChoosePlatform's answer for this process, if it has one;
// to be called before the application object is made.
void RequestPlatform(int argc, const char* const* argv);

}  // namespace nebulor
