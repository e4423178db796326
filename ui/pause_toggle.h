// The toggle both pause buttons run: "&Pause" becomes "&Process" and stops both
// timers, "&Process" becomes "&Pause" and starts them, in that order; any other
// caption changes nothing. Each window then copies the new caption to the other.
#pragma once

#include <QString>
#include <functional>

namespace nebulor {

class ModelTimer;

// Returns whether `caption` was one of the two, and so whether anything changed.
bool TogglePause(const QString& caption, const std::function<void(const QString&)>& setCaption,
                 ModelTimer& tmr0, ModelTimer& tmr1);

}  // namespace nebulor
