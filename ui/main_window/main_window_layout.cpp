/*
 * Computes the twips rectangle of every main-window control for one screen size, with no widgets.
 * The button row is anchored at the bottom-right corner and chained leftward through ButtonLeftOf.
 * The scene frame sits above the row, and the first labels line up with the row's top.
 */
#include "main_window/main_window_layout.h"

namespace nebulor {
namespace {

// The button of the designed size that sits left of `right`, on the same line.
TwipsRect ButtonLeftOf(const TwipsRect& right) {
    return {right.Left - kButtonWidth - kGap, right.Top, kButtonWidth, kButtonHeight};
}

}  // namespace

MainWindowLayout LayOutMainWindow(TwipsSize screen) {
    MainWindowLayout layout;
    layout.frmNebulor = {0.0, 0.0, screen.Width, screen.Height};

    // Example: on a screen 12000 twips wide this left edge is 10445, and ButtonLeftOf puts the
    // pause button at 8890.
    layout.cmdFullScreen = {screen.Width - kButtonWidth - kGap,
                            screen.Height - kButtonHeight - kGap, kButtonWidth, kButtonHeight};
    layout.cmdPause_Nebulor = ButtonLeftOf(layout.cmdFullScreen);
    layout.cmdExit = ButtonLeftOf(layout.cmdPause_Nebulor);
    layout.cmdSet_Refresh_Data = ButtonLeftOf(layout.cmdExit);

    // The frame's bottom lands at screen.Height minus 695, exactly kGap above the buttons' top at
    // screen.Height minus 595.
    layout.fraNebulor = NormalSceneFrame(screen, layout.cmdExit.Height);

    // The labels' text sits level with the buttons' captions.
    const double labelTop = layout.cmdSet_Refresh_Data.Top + 110.0;
    layout.lblInterval = {kGap, labelTop, kBaseRateLabelWidth, kLabelHeight};
    layout.lblIntervalL1 = {layout.lblInterval.Left + layout.lblInterval.Width + kGap, labelTop,
                            kRateLabelWidth, kLabelHeight};

    // These two keep fixed tops whatever the screen size.
    layout.lblIntervalL3 = {0.0, 5280.0, kRateLabelWidth, kLabelHeight};
    layout.lblIntervalL2 = {0.0, 5880.0, kRateLabelWidth, kLabelHeight};
    return layout;
}

TwipsRect NormalSceneFrame(TwipsSize screen, double buttonHeight) {
    return {kGap, kGap, screen.Width - 2.0 * kGap, screen.Height - 3.0 * kGap - buttonHeight};
}

TwipsRect FullScreenSceneFrame(TwipsSize screen) {
    return {0.0, 0.0, screen.Width, screen.Height};
}

}  // namespace nebulor
