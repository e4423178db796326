#include "settings_dialog/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

#include "desktop/x11_window_manager.h"
#include "model_timer.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/number_text.h"
#include "settings_dialog/settings_dialog_captions.h"
#include "settings_dialog/settings_dialog_layout.h"

namespace nebulor {

frmSet_Refresh_Data::frmSet_Refresh_Data(SettingsHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("frmSet_Refresh_Data"));
    setWindowTitle(kDialogTitle);
    setModal(true);
    CreateControls();
    CreateFields();
    SetToolTips();
    SetTabOrder();
    FitCaptions();
    // The outer edges can be placed before the dialog first shows only if the
    // window manager says now what frame it will add.
    // A dialog of a window that no task bar lists is not listed either.
    KeepOutOfTaskBar(*this);
    frame_ = FrameExtentsBeforeMapping(*this, kFrameReportDeadlineMs).value_or(QMargins());
    frameWatch_ = WatchFrameExtents(*this, [this] { MatchReportedFrame(); });
    // A Wayland compositor may leave the keyboard with the window this dialog blocks
    // (the main window asks for it back, which a quick click can defeat). Qt drops
    // keys sent there but still looks them up among the application's shortcuts, so
    // Escape runs Cancel Changes wherever the keyboard is.
    new QShortcut(
        QKeySequence::Cancel, this, [this] { cmdCancel_->click(); }, Qt::ApplicationShortcut);
    Form_Load();
}

void frmSet_Refresh_Data::FillField(FieldEdit* edit, int maxLength, const QString& text) {
    edit->setDesignedMaxLength(maxLength);
    edit->setFieldText(text);
    edit->selectWholeText();
}

void frmSet_Refresh_Data::Form_Load() {
    Instant_Update = kOn;
    PlaceAsAtLoad();

    const UniverseState& state = host_.universe();
    chkL1_Start_At_L0_CM_->setChecked(state.L1_Start_At_L0_CM == kOn);
    chkL0_to_L1_Dynamics_->setChecked(state.L0_to_L1_Dynamics == kOn);
    chkL0_Hidden_->setChecked(state.L0_Hidden == kOn);

    FillField(txtBase_Refresh_Rate_, 5, WholeText(host_.tmr0().interval()));
    FillField(txtL1_Refresh_Rate_, 5, WholeText(host_.tmr1().interval()));
    FillField(txtL1_DecayFactor_, 5, WholeText(state.L1_DecayFactor));
    FillField(txtMagnification_, 4, SingleText(state.Magnification));
    for (int k = 0; k < kClassCount; ++k) {
        FillField(txtPwr0_[k], 4, SingleText(host_.powerLawTable()[k]));
    }
    FillField(txtPwr0All_, 4, SingleText(state.Pwr0[A]));
    for (int c = 0; c < kClassCount; ++c) {
        FillField(txtPwr0Class_[c], 4, SingleText(state.Pwr0[c]));
    }
    FillField(txtAttract_, 4, SingleText(state.Attract));
    FillField(txtRotate_, 4, SingleText(state.Rotate));

    // The first control in tab order takes the focus when the dialog shows.
    txtBase_Refresh_Rate_->setFocus(Qt::OtherFocusReason);
}

void frmSet_Refresh_Data::done(int result) {
    unloaded_ = true;
    QDialog::done(result);
}

// Escape runs Cancel Changes, as a click on it would.
void frmSet_Refresh_Data::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        cmdCancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A field has lost the focus when the focus moved to another control of this
// dialog. Switching windows, a popup or a message box moving in front applies
// nothing, and neither does the dialog going away.
bool frmSet_Refresh_Data::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !unloaded_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            next != nullptr && next != watched && next->window() == this) {
            DispatchLostFocus(watched);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSet_Refresh_Data::DispatchLostFocus(QObject* watched) {
    if (watched == txtBase_Refresh_Rate_) return txtBase_Refresh_Rate_LostFocus();
    if (watched == txtL1_Refresh_Rate_) return txtL1_Refresh_Rate_LostFocus();
    if (watched == txtL1_DecayFactor_) return txtL1_DecayFactor_LostFocus();
    if (watched == txtMagnification_) return txtMagnification_LostFocus();
    if (watched == txtAttract_) return txtAttract_LostFocus();
    if (watched == txtRotate_) return txtRotate_LostFocus();
    if (watched == chkL1_Start_At_L0_CM_) return chkL1_Start_At_L0_CM_LostFocus();
    if (watched == chkL0_to_L1_Dynamics_) return chkL0_to_L1_Dynamics_LostFocus();
    if (watched == chkL0_Hidden_) return chkL0_Hidden_LostFocus();
    if (watched == txtPwr0Class_[A]) return txtPwr0A_LostFocus();
    if (watched == txtPwr0Class_[B]) return txtPwr0B_LostFocus();
    if (watched == txtPwr0Class_[C]) return txtPwr0C_LostFocus();
    if (watched == txtPwr0Class_[D]) return txtPwr0D_LostFocus();
    if (watched == txtPwr0Class_[E]) return txtPwr0E_LostFocus();
    for (int k = 0; k < kClassCount; ++k) {
        if (watched == txtPwr0_[k]) return txtPwr0_LostFocus(static_cast<std::int16_t>(k));
    }
}

}  // namespace nebulor
