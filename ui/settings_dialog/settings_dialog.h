// The modal "Set Data" dialog frmSet_Refresh_Data: shows the settings in force,
// and applies edits to the universe state and the timers either all at once
// (Apply, OK) or field by field as each loses the focus (the instant update
// mode). It is created when first referred to and destroyed when unloaded, so
// its load procedure runs at each creation.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/x11_window_manager.h"
#include "settings/setting_table.h"
#include "settings_dialog/settings_host.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace nebulor {

class FieldEdit;

class frmSet_Refresh_Data : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and runs the load procedure; the dialog stays hidden.
    explicit frmSet_Refresh_Data(SettingsHost& host, QWidget* parent = nullptr);

    // kOn: each field applies as it loses the focus; kOff: only Apply and OK apply.
    std::int16_t Instant_Update = kOn;
    // The geometry saved by Min, in twips, for Max to restore.
    float Form_Left = 0.0F;
    float Form_Width = 0.0F;
    float Form_Top = 0.0F;
    float Form_Height = 0.0F;

    // Whether OK, Cancel Changes or the close box has ended the dialog's life.
    bool isUnloaded() const { return unloaded_; }

    QPushButton* cmdPause_Set_Refresh_Data() const { return cmdPause_Set_Refresh_Data_; }

    // Places the dialog where its load procedure does, on the screen as it now is.
    void PlaceAsAtLoad();

    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefaults_Click();
    void cmdRefreshMode_Click();
    void cmdSet_All_Power_Laws_Click();
    void cmdPause_Set_Refresh_Data_Click();
    void cmdMinMax_Click();
    void txtBase_Refresh_Rate_Change();

    void txtBase_Refresh_Rate_LostFocus();
    void txtL1_Refresh_Rate_LostFocus();
    void txtL1_DecayFactor_LostFocus();
    void txtMagnification_LostFocus();
    void txtAttract_LostFocus();
    void txtRotate_LostFocus();
    void txtPwr0_LostFocus(std::int16_t Index);
    void txtPwr0A_LostFocus();
    void txtPwr0B_LostFocus();
    void txtPwr0C_LostFocus();
    void txtPwr0D_LostFocus();
    void txtPwr0E_LostFocus();
    void chkL1_Start_At_L0_CM_LostFocus();
    void chkL0_to_L1_Dynamics_LostFocus();
    void chkL0_Hidden_LostFocus();

    // Ends the dialog's loaded life: hides it and ends a modal showing.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A text box that feeds one target: how its text is read, where the value
    // goes, and the value in force to show again when its text is refused.
    struct Field {
        FieldEdit* edit = nullptr;
        QString name;
        SettingKind kind = SettingKind::Single;
        std::function<void(double)> store;
        std::function<QString()> inForce;
    };

    void CreateControls();
    void CreateSettingsRows();
    void CreatePowerLawControls();
    void CreateCommandRow();
    void ConnectHandlers();
    void CreateFields();
    void SetToolTips();
    void SetTabOrder();
    QLabel* AddLabel(const char* name, const QString& text, TwipsRect rect);
    FieldEdit* AddEdit(const char* name, const QString& text, TwipsRect rect);
    QCheckBox* AddCheck(const char* name, const QString& text, TwipsRect rect);
    QPushButton* AddButton(const char* name, const QString& text, TwipsRect rect);
    void AddLine(const char* name, double left, double right, double y);
    // The designed boxes were drawn for smaller fonts: the captions take the one
    // size at which all of them fit, rather than being cut off or running into a
    // neighbour.
    void FitCaptions();
    QStringList CaptionsOf(const QWidget* control) const;
    void Form_Load();
    void Apply_L0_Hidden();
    bool ApplyAll();

    // The field's text read for its target, or nothing when it cannot be applied.
    static std::optional<double> Read(const Field& field);
    const Field* FirstRefusedField() const;
    const Field& FieldOf(const FieldEdit* edit) const;
    void RefuseField(const Field& field, bool now);
    void InstantUpdate(const Field& field);
    void InstantUpdateFlag(std::int16_t& flag, const QCheckBox* box);
    void RestoreBaseRefreshRate();
    void ShowBaseRefreshRateMessage();
    void FillField(FieldEdit* edit, int maxLength, const QString& text);
    void DispatchLostFocus(QObject* watched);
    void Place(QWidget* widget, const TwipsRect& rect) const;
    // The dialog's outer edges in twips on the host's screen.
    TwipsRect GeometryTwips() const;
    void SetGeometryTwips(const TwipsRect& rect);
    void SaveNormalGeometry(const TwipsRect& normal);
    void PlaceForLoad(double sceneFrameHeight);
    std::optional<QMargins> ReportedFrame() const;
    void MatchReportedFrame();

    // How long the window manager may take to tell the frame it will add.
    static constexpr int kFrameReportDeadlineMs = 250;

    SettingsHost& host_;
    bool unloaded_ = false;
    // What the window manager adds around the client area (none without one), and
    // the outer edges and client area of the latest placement.
    QMargins frame_;
    TwipsRect placedOuter_;
    QRect placedClient_;
    // The scene frame's height the latest load placement was made for; none
    // once the dialog has been placed otherwise.
    std::optional<double> loadSceneFrameHeight_;
    // Re-places the dialog when an X11 window manager reports its frame late.
    std::unique_ptr<FrameExtentsWatch> frameWatch_;
    std::vector<Field> fields_;

    QPushButton* cmdMinMax_ = nullptr;
    QLabel* lblBase_Refresh_Rate_ = nullptr;
    FieldEdit* txtBase_Refresh_Rate_ = nullptr;
    FieldEdit* txtL1_Refresh_Rate_ = nullptr;
    FieldEdit* txtL1_DecayFactor_ = nullptr;
    FieldEdit* txtMagnification_ = nullptr;
    QCheckBox* chkL1_Start_At_L0_CM_ = nullptr;
    QCheckBox* chkL0_to_L1_Dynamics_ = nullptr;
    QCheckBox* chkL0_Hidden_ = nullptr;
    QPushButton* cmdRefreshMode_ = nullptr;
    FieldEdit* txtAttract_ = nullptr;
    FieldEdit* txtRotate_ = nullptr;
    QLabel* lblRefreshMode_ = nullptr;
    FieldEdit* txtPwr0_[kClassCount] = {};
    FieldEdit* txtPwr0All_ = nullptr;
    QPushButton* cmdSet_All_Power_Laws_ = nullptr;
    FieldEdit* txtPwr0Class_[kClassCount] = {};  // txtPwr0A .. txtPwr0E
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdPause_Set_Refresh_Data_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdDefaults_ = nullptr;
};

}  // namespace nebulor
