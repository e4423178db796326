// Window ids as another program writes them for the screensaver: decimal, or hex
// after "0x" (xscreensaver's XSCREENSAVER_WINDOW is "0x" and hex digits).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace nebulor {

// The id the text names, or nothing when it is not one whole 32-bit number above 0
// (0 names no window).
std::optional<std::uint32_t> ReadWindowId(const QString& text);

// The window --root draws on: the one in XSCREENSAVER_WINDOW (`environment`, null
// when the variable is unset), or the root window when there is none.
struct RootTarget {
    std::optional<std::uint32_t> window;  // nothing: the root window
    QString fault;                        // the variable holds no window id
};
RootTarget ReadRootTarget(const char* environment);

}  // namespace nebulor
