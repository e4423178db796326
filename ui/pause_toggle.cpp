/*
 * Flips a pause button's caption between the two shared captions and sets both model timers to
 * match.
 */
#include "pause_toggle.h"

#include <QPushButton>

#include "model_timer.h"
#include "pause_captions.h"

namespace nebulor {

bool TogglePause(QPushButton& button, ModelTimer& tmr0, ModelTimer& tmr1) {
    const QString caption = button.text();
    const bool pausing = caption == kPauseCaption;
    // With any other caption, neither the text nor the timers change.
    if (!pausing && caption != kProcessCaption) return false;
    button.setText(pausing ? kProcessCaption : kPauseCaption);
    tmr0.setEnabled(!pausing);
    tmr1.setEnabled(!pausing);
    return true;
}

}  // namespace nebulor
