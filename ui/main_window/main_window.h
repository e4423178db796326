// The main window frmNebulor: a borderless window over the whole screen holding
// the scene frame, the button row and the two refresh-rate labels. It owns the
// universe state and the two timers whose firings advance it.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "main_window/main_window_layout.h"
#include "random_source.h"
#include "universe_state.h"

class QLabel;
class QPushButton;

namespace nebulor {

class ModelTimer;
class SceneCanvas;

class frmNebulor : public QWidget {
    Q_OBJECT

public:
    using ExitHandler = std::function<void()>;

    // Builds the controls and runs the load procedure, so the window is ready to show.
    explicit frmNebulor(QWidget* parent = nullptr);

    // The state the timers advance and the settings dialog edits.
    UniverseState& universe() { return state_; }
    const UniverseState& universe() const { return state_; }

    ModelTimer& tmr0() const { return *tmr0_; }
    ModelTimer& tmr1() const { return *tmr1_; }

    SceneCanvas* fraNebulor() const { return fraNebulor_; }
    QPushButton* cmdFullScreen() const { return cmdFullScreen_; }
    QPushButton* cmdPause_Nebulor() const { return cmdPause_Nebulor_; }
    QPushButton* cmdExit() const { return cmdExit_; }
    QPushButton* cmdSet_Refresh_Data() const { return cmdSet_Refresh_Data_; }
    QLabel* lblInterval() const { return lblInterval_; }
    QLabel* lblIntervalL1() const { return lblIntervalL1_; }

    // The screen size in twips and the logical DPI the layout was made for.
    TwipsSize screenTwips() const { return screenTwips_; }
    double logicalDpi() const { return dpi_; }

    // Re-captions the two rate labels from the timers' current intervals.
    void CaptionRateLabels();

    // What ending the program means; tests put an observer here.
    void setExitHandler(ExitHandler handler) { exitHandler_ = std::move(handler); }

    void tmr0_Timer();
    void tmr1_Timer();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ArrangeStacking();
    void Form_Load();
    void Place(QWidget* widget, const TwipsRect& rect) const;

    UniverseState state_;
    ClockSeededRandom random_;
    // The scene's background, read once from the palette; hidden Level 0 stars wear it too.
    QColor background_;
    TwipsSize screenTwips_;
    double dpi_ = 96.0;
    ExitHandler exitHandler_;

    ModelTimer* tmr0_ = nullptr;
    ModelTimer* tmr1_ = nullptr;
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
