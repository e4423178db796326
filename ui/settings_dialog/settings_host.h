// What the settings dialog may reach of the main window: the settings of the
// universe state, the two timers, the two rate labels, the main pause caption and
// the few facts it needs to place itself. Nothing else of the window's insides.
#pragma once

#include <QPoint>
#include <QString>
#include <array>

#include "settings_dialog/message_box.h"
#include "twips.h"
#include "universe_state.h"

namespace nebulor {

class ModelTimer;

// The program-wide power-law table: it outlives every loading of the dialog.
using PowerLawTable = std::array<float, kClassCount>;

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    virtual UniverseState& universe() = 0;
    virtual PowerLawTable& powerLawTable() = 0;
    virtual ModelTimer& tmr0() const = 0;
    virtual ModelTimer& tmr1() const = 0;

    // Re-caption lblInterval (lblIntervalL1) from the interval tmr0 (tmr1) holds.
    virtual void CaptionBaseRateLabel() = 0;
    virtual void CaptionLevel1RateLabel() = 0;

    virtual void setMainPauseCaption(const QString& caption) = 0;

    // The colour hidden Level 0 stars wear: the scene's background.
    virtual Rgb sceneBackground() const = 0;
    // The stars' colours changed outside a tick.
    virtual void sceneChanged() = 0;

    // Where the dialog places itself: the screen in twips, its top-left corner in
    // pixels, its logical DPI, and the scene frame's current height in twips.
    virtual TwipsSize screenTwips() const = 0;
    virtual QPoint screenOrigin() const = 0;
    virtual double logicalDpi() const = 0;
    virtual double sceneFrameHeight() const = 0;

    // How a message box is shown; tests put a recorder here.
    virtual const MessageBoxHandler& messageBoxHandler() const = 0;
};

}  // namespace nebulor
