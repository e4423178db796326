// What the dialog does while it is edited: the instant update of a field as it
// loses the focus, the base refresh rate check on every change, Set All, the
// dialog's own pause button, and Min and Max.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "model_timer.h"
#include "pause_captions.h"
#include "pause_toggle.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/number_text.h"
#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_dialog_captions.h"
#include "settings_dialog/settings_dialog_layout.h"

namespace nebulor {

// Writes the field's one target; text that cannot be applied is refused and the
// value in force shown again, so nothing half-typed ever reaches the model.
void frmSet_Refresh_Data::InstantUpdate(const Field& field) {
    if (Instant_Update != kOn) return;
    if (const std::optional<double> value = Read(field)) {
        field.store(*value);
    } else {
        RefuseField(field, false);
    }
}

void frmSet_Refresh_Data::InstantUpdateFlag(std::int16_t& flag, const QCheckBox* box) {
    if (Instant_Update != kOn) return;
    flag = box->isChecked() ? kOn : kOff;
}

const frmSet_Refresh_Data::Field& frmSet_Refresh_Data::FieldOf(const FieldEdit* edit) const {
    for (const Field& field : fields_) {
        if (field.edit == edit) return field;
    }
    return fields_.front();  // every text box but txtPwr0All is a field
}

void frmSet_Refresh_Data::txtBase_Refresh_Rate_LostFocus() {
    InstantUpdate(FieldOf(txtBase_Refresh_Rate_));
}
void frmSet_Refresh_Data::txtL1_Refresh_Rate_LostFocus() {
    InstantUpdate(FieldOf(txtL1_Refresh_Rate_));
}
void frmSet_Refresh_Data::txtL1_DecayFactor_LostFocus() {
    InstantUpdate(FieldOf(txtL1_DecayFactor_));
}
void frmSet_Refresh_Data::txtMagnification_LostFocus() {
    InstantUpdate(FieldOf(txtMagnification_));
}
void frmSet_Refresh_Data::txtPwr0_LostFocus(std::int16_t Index) {
    if (Index >= 0 && Index < kClassCount) InstantUpdate(FieldOf(txtPwr0_[Index]));
}
void frmSet_Refresh_Data::txtPwr0A_LostFocus() {
    InstantUpdate(FieldOf(txtPwr0Class_[A]));
}
void frmSet_Refresh_Data::txtPwr0B_LostFocus() {
    InstantUpdate(FieldOf(txtPwr0Class_[B]));
}
void frmSet_Refresh_Data::txtPwr0C_LostFocus() {
    InstantUpdate(FieldOf(txtPwr0Class_[C]));
}
void frmSet_Refresh_Data::txtPwr0D_LostFocus() {
    InstantUpdate(FieldOf(txtPwr0Class_[D]));
}
void frmSet_Refresh_Data::txtPwr0E_LostFocus() {
    InstantUpdate(FieldOf(txtPwr0Class_[E]));
}
void frmSet_Refresh_Data::txtAttract_LostFocus() {
    InstantUpdate(FieldOf(txtAttract_));
}
void frmSet_Refresh_Data::txtRotate_LostFocus() {
    InstantUpdate(FieldOf(txtRotate_));
}

void frmSet_Refresh_Data::chkL1_Start_At_L0_CM_LostFocus() {
    InstantUpdateFlag(host_.universe().L1_Start_At_L0_CM, chkL1_Start_At_L0_CM_);
}
void frmSet_Refresh_Data::chkL0_to_L1_Dynamics_LostFocus() {
    InstantUpdateFlag(host_.universe().L0_to_L1_Dynamics, chkL0_to_L1_Dynamics_);
}
void frmSet_Refresh_Data::chkL0_Hidden_LostFocus() {
    if (Instant_Update == kOn) Apply_L0_Hidden();
}

// The field must always hold an interval the timer can take. Putting the value in
// force back is itself a change and runs this check again, which then passes,
// so each bad edit brings up the box once.
void frmSet_Refresh_Data::txtBase_Refresh_Rate_Change() {
    if (!ReadNumber(txtBase_Refresh_Rate_->text())) {
        ShowBaseRefreshRateMessage();
        RestoreBaseRefreshRate();
    }
    const std::optional<double> value = ReadNumber(txtBase_Refresh_Rate_->text());
    if (!value || *value < 0.0 || *value > ModelTimer::kMaxInterval) {
        ShowBaseRefreshRateMessage();
        RestoreBaseRefreshRate();
    }
}

void frmSet_Refresh_Data::ShowBaseRefreshRateMessage() {
    host_.messageBoxHandler()(this, {DateAndTimeTitle(), kBaseRatePrompt, false});
}

void frmSet_Refresh_Data::RestoreBaseRefreshRate() {
    txtBase_Refresh_Rate_->setFieldText(WholeText(host_.tmr0().interval()));
    txtBase_Refresh_Rate_->selectWholeText();
}

// Copies the text as it stands; the copies reach the model only by Apply, OK or
// their own focus losses.
void frmSet_Refresh_Data::cmdSet_All_Power_Laws_Click() {
    const QString text = txtPwr0All_->text();
    for (FieldEdit* edit : txtPwr0_) edit->setFieldText(text);
    for (FieldEdit* edit : txtPwr0Class_) edit->setFieldText(text);
}

void frmSet_Refresh_Data::cmdPause_Set_Refresh_Data_Click() {
    if (!TogglePause(*cmdPause_Set_Refresh_Data_, host_.tmr0(), host_.tmr1())) return;
    host_.setMainPauseCaption(cmdPause_Set_Refresh_Data_->text());
}

void frmSet_Refresh_Data::cmdMinMax_Click() {
    const QString caption = cmdMinMax_->text();
    if (caption == kMinCaption) {
        cmdMinMax_->setText(kMaxCaption);
        const TwipsRect normal = GeometryTwips();
        SaveNormalGeometry(normal);
        SetGeometryTwips(ShrunkDialogRect(host_.screenTwips(), normal));
        lblBase_Refresh_Rate_->hide();
    } else if (caption == kMaxCaption) {
        cmdMinMax_->setText(kMinCaption);
        SetGeometryTwips({Form_Left, Form_Top, Form_Width, Form_Height});
        lblBase_Refresh_Rate_->show();
    }
}

void frmSet_Refresh_Data::SaveNormalGeometry(const TwipsRect& normal) {
    Form_Left = static_cast<float>(normal.Left);
    Form_Width = static_cast<float>(normal.Width);
    Form_Top = static_cast<float>(normal.Top);
    Form_Height = static_cast<float>(normal.Height);
}

}  // namespace nebulor
