// The main window frmNebulor: a borderless window over the whole screen holding
// the scene frame, the button row and the two refresh-rate labels. It owns the
// universe state and the two timers whose firings advance it.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "main_window/main_window_layout.h"
#include "main_window/tick_rate_meter.h"
#include "scene/scene_model.h"
#include "scene/start_settings.h"
#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_host.h"
#include "universe_state.h"

class QLabel;
class QPushButton;
class QTimer;

namespace nebulor {

class ModelTimer;
class SceneCanvas;

class frmNebulor : public QWidget, public SettingsHost {
    Q_OBJECT

public:
    using ExitHandler = std::function<void()>;

    // Builds the controls and runs the load procedure with the settings the run
    // starts with, so the window is ready to show.
    explicit frmNebulor(const StartSettings& start = {}, QWidget* parent = nullptr);

    ~frmNebulor() override;

    // Shows the window over the whole primary monitor, as the platform allows, and
    // asks for the focus.
    void ShowOnDesktop();

    // The state the timers advance and the settings dialog edits.
    UniverseState& universe() override { return scene_->universe(); }
    const UniverseState& universe() const { return scene_->universe(); }
    SceneModel& scene() const { return *scene_; }
    PowerLawTable& powerLawTable() override { return Pwr0_; }

    ModelTimer& tmr0() const override { return scene_->tmr0(); }
    ModelTimer& tmr1() const override { return scene_->tmr1(); }

    SceneCanvas* fraNebulor() const { return fraNebulor_; }
    QPushButton* cmdFullScreen() const { return cmdFullScreen_; }
    QPushButton* cmdPause_Nebulor() const { return cmdPause_Nebulor_; }
    QPushButton* cmdExit() const { return cmdExit_; }
    QPushButton* cmdSet_Refresh_Data() const { return cmdSet_Refresh_Data_; }
    QLabel* lblInterval() const { return lblInterval_; }
    QLabel* lblIntervalL1() const { return lblIntervalL1_; }

    // The screen the layout was made for: its size in twips, its top-left corner in
    // pixels and its logical DPI. It is the primary monitor, or the window itself
    // when the window manager gave the window another size than it asked for.
    TwipsSize screenTwips() const override { return screenTwips_; }
    QPoint screenOrigin() const override { return screenOrigin_; }
    double logicalDpi() const override { return dpi_; }
    // Where the scene frame is now, in twips: its normal place or the whole screen.
    TwipsRect sceneFrame() const { return sceneFrame_; }
    double sceneFrameHeight() const override { return sceneFrame_.Height; }

    // Re-captions the two rate labels from the timers' current intervals.
    void CaptionRateLabels();
    void CaptionBaseRateLabel() override;
    void CaptionLevel1RateLabel() override;

    void setMainPauseCaption(const QString& caption) override;
    Rgb sceneBackground() const override;
    void sceneChanged() override;

    // The settings dialog while it is loaded, shown or hidden; null otherwise.
    frmSet_Refresh_Data* settingsDialog() const { return frmSet_Refresh_Data_; }

    // What ending the program means; tests put an observer here.
    void setExitHandler(ExitHandler handler) { exitHandler_ = std::move(handler); }
    // How the settings dialog shows its message boxes; tests put a recorder here.
    void setMessageBoxHandler(MessageBoxHandler handler) { messageBox_ = std::move(handler); }
    const MessageBoxHandler& messageBoxHandler() const override { return messageBox_; }

    // What the rate labels' tooltips say: the rates the timers really deliver.
    QString baseRateDelivered() const;
    QString level1RateDelivered() const;

    // Lays the window, its controls, the scene frame as it stands and a loaded
    // dialog out on the primary monitor, and takes H and W again. The model and
    // the timers carry on as they were.
    void LayOutOnPrimaryScreen();

    void tmr0_Timer();
    void tmr1_Timer();
    // While paused, one base tick and one Level 1 step; running, nothing.
    void StepWhilePaused();
    void cmdPause_Nebulor_Click();
    void cmdSet_Refresh_Data_Click();
    void cmdFullScreen_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LayoutArea {
        TwipsSize twips;
        QPoint origin;
    };

    void CreateControls();
    void ArrangeStacking();
    void Form_Load();
    void WatchScreen(QScreen* screen);
    // The screen the controls are laid out for, given the size the window has.
    LayoutArea RealLayoutArea() const;
    void FollowRealSize();
    void AdoptServerGeometry();
    // The controls, the frame as it stands and a loaded dialog, for that screen.
    void LayOutControls();
    void FitCaptions(const MainWindowLayout& layout);
    void Place(QWidget* widget, const TwipsRect& rect) const;
    // Puts the scene frame at `rect` and takes H and W from its size.
    void PlaceSceneFrame(const TwipsRect& rect);
    // The dialog, loaded (and its load procedure run) if it is not.
    frmSet_Refresh_Data& LoadedSettingsDialog();
    bool SettingsDialogShown() const;

    SceneModel* scene_ = nullptr;
    // The program-wide power-law table the settings dialog shows; starts at 0.
    PowerLawTable Pwr0_{};
    // The scene's background, read once from the palette; hidden Level 0 stars wear it too.
    QColor background_;
    TwipsSize screenTwips_;
    QPoint screenOrigin_;
    // The primary monitor in twips, and the window's rectangle asked for on it.
    TwipsSize monitorTwips_;
    QRect asked_;
    TwipsRect sceneFrame_;
    double dpi_ = 96.0;
    ExitHandler exitHandler_;
    MessageBoxHandler messageBox_;
    QElapsedTimer clock_;
    TickRateMeter tmr0Rate_;
    TickRateMeter tmr1Rate_;
    QPointer<frmSet_Refresh_Data> frmSet_Refresh_Data_;
    QPointer<QScreen> watched_;
    QTimer* relayout_ = nullptr;
    // When, after a request for the window's size and place, the server is asked
    // what the window manager made of it: each time from the one before.
    static constexpr int kSettleMs[] = {300, 1000, 3000};
    QTimer* settled_ = nullptr;
    int settleChecks_ = 0;

    SceneCanvas* fraNebulor_ = nullptr;
    QPushButton* cmdFullScreen_ = nullptr;
    QPushButton* cmdPause_Nebulor_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QPushButton* cmdSet_Refresh_Data_ = nullptr;
    QLabel* lblInterval_ = nullptr;
    QLabel* lblIntervalL1_ = nullptr;
    QLabel* lblIntervalL3_ = nullptr;
    QLabel* lblIntervalL2_ = nullptr;
};

}  // namespace nebulor
