// Apply, OK, Cancel Changes, Defaults and the update-mode switch: the commands
// that move every field into the model at once, close the dialog or refill it.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "model_timer.h"
#include "pause_captions.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/number_text.h"
#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_dialog_captions.h"

namespace nebulor {

static_assert(kMaxInterval == ModelTimer::kMaxInterval,
              "a field takes every interval the timer takes, and no other");

// The command line reads the same settings with the same readers.
std::optional<double> frmSet_Refresh_Data::Read(const Field& field) {
    return ReadSettingText(field.kind, field.edit->text());
}

const frmSet_Refresh_Data::Field* frmSet_Refresh_Data::FirstRefusedField() const {
    for (const Field& field : fields_) {
        if (!Read(field)) return &field;
    }
    return nullptr;
}

// Names the field and what it accepts. At Apply the box comes at once and the
// field keeps the text to mend; after a focus loss the field shows the value in
// force again and the box follows once the focus has settled, so no box opens
// in the middle of a focus change.
void frmSet_Refresh_Data::RefuseField(const Field& field, bool now) {
    const MessageBoxRequest request{
        kDialogTitle, field.name + QStringLiteral(": ") + AcceptsText(field.kind), true};
    if (now) {
        host_.messageBoxHandler()(this, request);
        field.edit->setFocus(Qt::OtherFocusReason);
        field.edit->selectWholeText();
        return;
    }
    field.edit->setFieldText(field.inForce());
    field.edit->selectWholeText();
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    QPointer<frmSet_Refresh_Data> dialog(this);
    const MessageBoxHandler handler = host_.messageBoxHandler();
    QMetaObject::invokeMethod(
        owner,
        [dialog, owner, handler, request] {
            QWidget* parent = dialog && !dialog->isUnloaded() ? dialog.data() : owner;
            handler(parent, request);
        },
        Qt::QueuedConnection);
}

// Every field is checked before any is written, so a timer firing after Apply
// sees all of it or, when a field is refused, none of it.
bool frmSet_Refresh_Data::ApplyAll() {
    if (const Field* refused = FirstRefusedField()) {
        RefuseField(*refused, true);
        return false;
    }
    const auto store = [](const Field& field) { field.store(*Read(field)); };
    store(FieldOf(txtBase_Refresh_Rate_));
    store(FieldOf(txtL1_Refresh_Rate_));
    UniverseState& state = host_.universe();
    state.L1_Start_At_L0_CM = chkL1_Start_At_L0_CM_->isChecked() ? kOn : kOff;
    state.L0_to_L1_Dynamics = chkL0_to_L1_Dynamics_->isChecked() ? kOn : kOff;
    Apply_L0_Hidden();
    // The rest in the order the fields were listed: the decay factor, the
    // magnification, the table, the class power laws A first, Attract, Rotate.
    for (const Field& field : fields_) {
        if (field.edit != txtBase_Refresh_Rate_ && field.edit != txtL1_Refresh_Rate_) store(field);
    }

    host_.tmr0().setEnabled(true);
    host_.tmr1().setEnabled(true);
    host_.setMainPauseCaption(kPauseCaption);
    cmdPause_Set_Refresh_Data_->setText(kPauseCaption);
    cmdOK_->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmSet_Refresh_Data::cmdApply_Click() {
    ApplyAll();
}

void frmSet_Refresh_Data::cmdOK_Click() {
    if (ApplyAll()) done(QDialog::Accepted);
}

// Nothing is taken back: what was applied stays in force.
void frmSet_Refresh_Data::cmdCancel_Click() {
    done(QDialog::Rejected);
}

void frmSet_Refresh_Data::Apply_L0_Hidden() {
    UniverseState& state = host_.universe();
    if (chkL0_Hidden_->isChecked()) {
        state.L0_Hidden = kOn;
        SetLevel0Colour(state, host_.sceneBackground());
    } else {
        state.L0_Hidden = kOff;
        SetLevel0ClassColours(state);
    }
    host_.sceneChanged();
}

// Fills the fields with the start-up values; the model keeps its own until Apply.
void frmSet_Refresh_Data::cmdDefaults_Click() {
    if (Instant_Update == kOn) cmdRefreshMode_Click();
    const auto fill = [](FieldEdit* edit) {
        edit->setFieldText(DefaultText(*SettingShownBy(edit->objectName())));
    };
    const auto check = [](QCheckBox* box) {
        const Setting& setting = *SettingShownBy(box->objectName());
        box->setChecked(setting.load(StartSettings{}) != 0);
    };
    fill(txtBase_Refresh_Rate_);
    txtBase_Refresh_Rate_->setFocus(Qt::OtherFocusReason);
    txtBase_Refresh_Rate_->selectWholeText();

    fill(txtL1_Refresh_Rate_);
    fill(txtL1_DecayFactor_);
    fill(txtMagnification_);
    check(chkL1_Start_At_L0_CM_);
    check(chkL0_to_L1_Dynamics_);
    check(chkL0_Hidden_);
    fill(txtPwr0All_);
    // The program-wide table starts at 0, but its default is the class laws'.
    for (FieldEdit* edit : txtPwr0_) edit->setFieldText(txtPwr0All_->text());
    for (FieldEdit* edit : txtPwr0Class_) fill(edit);
    fill(txtAttract_);
    fill(txtRotate_);
}

void frmSet_Refresh_Data::cmdRefreshMode_Click() {
    if (cmdRefreshMode_->text() == kApplyInstantCaption) {
        Instant_Update = kOn;
        cmdRefreshMode_->setText(kApplyGlobalCaption);
        lblRefreshMode_->setText(kUpdatingLocally);
    } else {
        Instant_Update = kOff;
        cmdRefreshMode_->setText(kApplyInstantCaption);
        lblRefreshMode_->setText(kUpdatingGlobally);
    }
}

}  // namespace nebulor
