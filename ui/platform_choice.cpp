/*
 * Decides from the environment and argv which Qt platform to request. ReadPlatformSurroundings
 * gathers the facts, ChoosePlatform maps them to a plugin list, and RequestPlatform writes that
 * list into QT_QPA_PLATFORM before Qt starts.
 */
#include "platform_choice.h"

#include <cstdlib>
#include <cstring>

namespace nebulor {
namespace {

bool NonEmpty(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string ChoosePlatform(const PlatformSurroundings& around) {
    // A user's choice is never overridden, even when both displays are present.
    if (around.platformChosen) return {};
    // Should the X11 server refuse the connection, Wayland is still better than nothing.
    if (around.waylandDisplay && around.x11Display) return "xcb;wayland";
    return {};
}

bool CompositorPlacesWindows(const std::string& platformName) {
    // True for any name starting with "wayland", such as "wayland-egl".
    return platformName.rfind("wayland", 0) == 0;
}

PlatformSurroundings ReadPlatformSurroundings(int argc, const char* const* argv) {
    PlatformSurroundings around;
    around.platformChosen = NonEmpty(std::getenv("QT_QPA_PLATFORM"));
    // Stops at the first exact match; the platform name that follows is not read.
    for (int i = 1; i < argc && !around.platformChosen; ++i) {
        // Qt takes both "-platform NAME" and "--platform NAME".
        around.platformChosen =
            std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    }
    const char* session = std::getenv("XDG_SESSION_TYPE");
    around.waylandDisplay = NonEmpty(std::getenv("WAYLAND_DISPLAY")) ||
                            (session != nullptr && std::strcmp(session, "wayland") == 0);
    around.x11Display = NonEmpty(std::getenv("DISPLAY"));
    return around;
}

void RequestPlatform(int argc, const char* const* argv) {
    const std::string platform = ChoosePlatform(ReadPlatformSurroundings(argc, argv));
    // Overwrites any value already there; an empty answer leaves the environment untouched.
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

}  // namespace nebulor
