#include "pause_toggle.h"

#include "model_timer.h"
#include "pause_captions.h"

namespace nebulor {

bool TogglePause(const QString& caption, const std::function<void(const QString&)>& setCaption,
                 ModelTimer& tmr0, ModelTimer& tmr1) {
    const bool pausing = caption == kPauseCaption;
    if (!pausing && caption != kProcessCaption) return false;
    setCaption(pausing ? kProcessCaption : kPauseCaption);
    tmr0.setEnabled(!pausing);
    tmr1.setEnabled(!pausing);
    return true;
}

}  // namespace nebulor
