// The main window's four commands. Pause and full screen keep their state in
// their button's caption and compare it exactly; any other caption does nothing.
#include <QPushButton>

#include "desktop/x11_window_manager.h"
#include "main_window/main_window.h"
#include "main_window/main_window_captions.h"
#include "main_window/scene_canvas.h"
#include "model_timer.h"
#include "pause_toggle.h"
#include "settings_dialog/settings_dialog.h"

namespace nebulor {

void frmNebulor::cmdPause_Nebulor_Click() {
    if (!TogglePause(*cmdPause_Nebulor_, tmr0(), tmr1())) return;
    // Writing the dialog's pause caption loads the dialog, hidden, if it is not.
    LoadedSettingsDialog().cmdPause_Set_Refresh_Data()->setText(cmdPause_Nebulor_->text());
}

// Paused is what the pause button's caption says; the timers stay stopped, so
// the step is the only change until the universe is set going again.
void frmNebulor::StepWhilePaused() {
    if (cmdPause_Nebulor_->text() != kProcessCaption) return;
    scene_->Step();
}

void frmNebulor::setMainPauseCaption(const QString& caption) {
    cmdPause_Nebulor_->setText(caption);
}

frmSet_Refresh_Data& frmNebulor::LoadedSettingsDialog() {
    if (frmSet_Refresh_Data_.isNull()) {
        frmSet_Refresh_Data_ = new frmSet_Refresh_Data(*this, this);
        // Its activation tells whether this window must stay over the panels.
        frmSet_Refresh_Data_->installEventFilter(this);
    }
    return *frmSet_Refresh_Data_;
}

bool frmNebulor::SettingsDialogShown() const {
    return !frmSet_Refresh_Data_.isNull() && frmSet_Refresh_Data_->isVisible();
}

// Shows the dialog modally; the timers keep firing behind it. It is shown as it
// stands when the pause command has loaded it already, and unloaded on return.
void frmNebulor::cmdSet_Refresh_Data_Click() {
    QPointer<frmSet_Refresh_Data> dialog(&LoadedSettingsDialog());
    dialog->exec();
    if (dialog) delete dialog.data();
    cmdSet_Refresh_Data_->setText(kRefreshDataCaption);
    // A window manager may give the focus to no window when the dialog goes (openbox,
    // for one, does), and Escape and the access keys would reach nothing until the
    // user clicks.
    if (isVisible()) activateWindow();
    KeepFullScreen(*this);
}

// The stars stay where they are; the next ticks place and bound them with the
// new extent.
void frmNebulor::cmdFullScreen_Click() {
    const QString caption = cmdFullScreen_->text();
    if (caption == kFullScreenCaption) {
        PlaceSceneFrame(FullScreenSceneFrame(screenTwips_));
        cmdFullScreen_->setText(kCloseFullScreenCaption);
        fraNebulor_->setCaption(QString());
    } else if (caption == kCloseFullScreenCaption) {
        // cmdExit keeps its designed height; its pixels may have been rounded.
        PlaceSceneFrame(NormalSceneFrame(screenTwips_, kButtonHeight));
        cmdFullScreen_->setText(kFullScreenCaption);
        cmdSet_Refresh_Data_->setFocus(Qt::OtherFocusReason);
        fraNebulor_->setCaption(kSceneCaption);
    }
}

}  // namespace nebulor
