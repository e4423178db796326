// Where the main window's controls go for a screen of a given size, in twips.
// Pure geometry: no widgets, so the numbers can be checked without a display.
#pragma once

#include "twips.h"

namespace nebulor {

// Designed control sizes, in twips.
constexpr double kButtonWidth = 1455.0;
constexpr double kButtonHeight = 495.0;
constexpr double kBaseRateLabelWidth = 2280.0;
constexpr double kRateLabelWidth = 3960.0;
constexpr double kLabelHeight = 345.0;
// The margin around the frame and between neighbouring buttons.
constexpr double kGap = 100.0;

struct MainWindowLayout {
    TwipsRect frmNebulor;
    TwipsRect cmdFullScreen;
    TwipsRect cmdPause_Nebulor;
    TwipsRect cmdExit;
    TwipsRect cmdSet_Refresh_Data;
    TwipsRect fraNebulor;
    TwipsRect lblInterval;
    TwipsRect lblIntervalL1;
    TwipsRect lblIntervalL3;
    TwipsRect lblIntervalL2;
};

// The start-up layout: the window over the whole screen, the button row at the
// bottom right laid out right to left, the scene frame above it, the two rate
// labels at the bottom left.
MainWindowLayout LayOutMainWindow(TwipsSize screen);

// The frame in its normal place: 100 twips in from the screen's edges and 100
// above a button row whose buttons are `buttonHeight` high.
TwipsRect NormalSceneFrame(TwipsSize screen, double buttonHeight);

// The frame covering the whole screen.
TwipsRect FullScreenSceneFrame(TwipsSize screen);

}  // namespace nebulor
