// The toggle both pause buttons run: "&Pause" becomes "&Process" and stops both
// timers, "&Process" becomes "&Pause" and starts them, in that order; any other
// caption changes nothing. Each window then copies the new caption to the other.
#pragma once

class QPushButton;

namespace nebulor {

class ModelTimer;

// Returns whether the button's caption was one of the two, and so whether
// anything changed.
bool TogglePause(QPushButton& button, ModelTimer& tmr0, ModelTimer& tmr1);

}  // namespace nebulor
