#include "main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "accessibility.h"
#include "desktop/x11_window_manager.h"
#include "font_fit.h"
#include "main_window/main_window_captions.h"
#include "main_window/scene_canvas.h"
#include "modal_focus.h"
#include "model_timer.h"
#include "platform_choice.h"
#include "rgb_colour.h"
#include "scene/star_painting.h"
#include "settings_dialog/settings_dialog.h"

namespace nebulor {
namespace {}  // namespace

// A tool window stays out of the task bar on every platform Qt supports. On X11
// it would also be one a window manager may refuse to show full screen, so there
// the window is an ordinary one that asks for the window states it needs.
frmNebulor::frmNebulor(const StartSettings& start, QWidget* parent)
    : QWidget(parent, (OnX11() ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint),
      scene_(new SceneModel(start, this)),
      background_(SceneBackground()),
      exitHandler_([] { QCoreApplication::exit(0); }),
      messageBox_(&ShowMessageBox) {
    clock_.start();
    // Before any control exists, so every one of them gets the interface meant for it.
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("frmNebulor"));
    setWindowTitle(kMainWindowTitle);
    CreateControls();
    ArrangeStacking();
    KeepOutOfTaskBarAndOverPanels(*this);
    // Several signals come with one change of monitors; one new layout follows them all.
    relayout_ = new QTimer(this);
    relayout_->setSingleShot(true);
    relayout_->setInterval(0);
    connect(relayout_, &QTimer::timeout, this, &frmNebulor::LayOutOnPrimaryScreen);
    settled_ = new QTimer(this);
    settled_->setSingleShot(true);
    connect(settled_, &QTimer::timeout, this, &frmNebulor::AdoptServerGeometry);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, relayout_,
            qOverload<>(&QTimer::start));
    Form_Load();
}

// A Wayland compositor places windows itself; asked for the whole screen, it gives
// the window the whole screen, above its panels. Elsewhere the layout has already
// put it over the primary monitor.
void frmNebulor::ShowOnDesktop() {
    if (CompositorPlacesWindows(QGuiApplication::platformName().toStdString())) {
        showFullScreen();
    } else {
        show();
    }
    // Openbox, for one, gives this window no focus when it maps, and the access keys
    // and a screen reader's focus would find nothing until a click.
    activateWindow();
}

// The dialog reaches into this window's state; it must go before that state does.
frmNebulor::~frmNebulor() {
    delete frmSet_Refresh_Data_.data();
}

void frmNebulor::CreateControls() {
    const auto label = [this](const char* name, const QString& caption) {
        auto* created = new QLabel(caption, this);
        created->setObjectName(QLatin1String(name));
        created->setTextFormat(Qt::PlainText);
        return created;
    };
    lblInterval_ = label("lblInterval", kBaseRateName);
    lblIntervalL1_ = label("lblIntervalL1", kLevel1RateName);
    lblIntervalL3_ = label("lblIntervalL3", kLevel3RateName);
    lblIntervalL2_ = label("lblIntervalL2", kLevel2RateName);
    // Their tooltips are worked out when asked for, from the firings just past.
    lblInterval_->installEventFilter(this);
    lblIntervalL1_->installEventFilter(this);

    fraNebulor_ = new SceneCanvas(scene_->universe(), background_, this);
    fraNebulor_->setObjectName(QStringLiteral("fraNebulor"));
    fraNebulor_->setCaption(kSceneCaption);
    // The caption goes in full screen; the name a screen reader gives stays.
    fraNebulor_->setAccessibleName(kSceneCaption);
    fraNebulor_->setAccessibleDescription(kSceneDescription);

    const auto button = [this](const char* name, const QString& caption) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    cmdSet_Refresh_Data_ = button("cmdSet_Refresh_Data", kSetDataCaption);
    cmdExit_ = button("cmdExit", kExitCaption);
    cmdPause_Nebulor_ = button("cmdPause_Nebulor", kPauseCaption);
    cmdPause_Nebulor_->setToolTip(kPauseToolTip);
    cmdFullScreen_ = button("cmdFullScreen", kFullScreenCaption);
    // An access key pressed just before the dialog opens clicks its button when the
    // press animation ends, with the dialog already up. No command of this window may
    // run behind the dialog: a second Set Data would delete the dialog under its own
    // modal loop (and under a message box it owns).
    const auto command = [this](QPushButton* b, void (frmNebulor::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (!SettingsDialogShown()) (this->*handler)();
        });
    };
    command(cmdExit_, &frmNebulor::cmdExit_Click);
    command(cmdPause_Nebulor_, &frmNebulor::cmdPause_Nebulor_Click);
    command(cmdSet_Refresh_Data_, &frmNebulor::cmdSet_Refresh_Data_Click);
    command(cmdFullScreen_, &frmNebulor::cmdFullScreen_Click);

    connect(scene_, &SceneModel::baseTicked, this, [this] {
        tmr0Rate_.record(clock_.elapsed());
        fraNebulor_->sceneChanged();
    });
    connect(scene_, &SceneModel::level1Stepped, this, [this] {
        tmr1Rate_.record(clock_.elapsed());
        fraNebulor_->sceneChanged();
    });
}

// The labels sit under the frame and the buttons above it, so that a frame grown
// over the whole screen still leaves the buttons to click.
void frmNebulor::ArrangeStacking() {
    for (QLabel* label : {lblInterval_, lblIntervalL1_, lblIntervalL3_, lblIntervalL2_}) {
        label->stackUnder(fraNebulor_);
    }
    for (QPushButton* button :
         {cmdSet_Refresh_Data_, cmdExit_, cmdPause_Nebulor_, cmdFullScreen_}) {
        button->raise();
    }
}

void frmNebulor::Form_Load() {
    scene_->LoadSettings(ToRgb(background_));
    // H and W subtract the reference star's size as it stands, so the layout, which
    // takes them, must come before the stars shrink Level 0 stars from their
    // designed size.
    LayOutOnPrimaryScreen();
    scene_->LoadStars();
    cmdSet_Refresh_Data_->setText(kRefreshDataCaption);
}

// The screen is the primary monitor: at start-up, and again whenever the monitors
// change. The frame stays normal or full screen as the switch left it, and only
// H and W of the model change, as the full-screen switch changes them.
void frmNebulor::LayOutOnPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;  // no monitor left: keep the last layout until one comes
    WatchScreen(screen);
    dpi_ = screen->logicalDotsPerInch();
    monitorTwips_ = ScreenSizeTwips(*screen);
    asked_ = TwipsToPixelRect(LayOutMainWindow(monitorTwips_).frmNebulor, dpi_)
                 .translated(screen->geometry().topLeft());
    fraNebulor_->setLogicalDpi(dpi_);
    fraNebulor_->pacer().setFrameInterval(
        RepaintPacer::FrameIntervalForRefreshRate(screen->refreshRate()));
    MoveFullScreenWindow(*this, asked_);
    LayOutControls();
    settleChecks_ = 0;
    settled_->start(kSettleMs[0]);
}

// Not every manager tells the window what it made of a request: i3 leaves a
// full-screen window where it is without a word, and after KWin has taken the
// window out of full screen and back, Qt may keep a place the window no longer
// has. Once the manager has had time to answer, the server's word is taken: the
// window asks for the very rectangle it has, which tells Qt, and Qt then lays it
// out for it. Asked a few times after a request, the last a few seconds on, for a
// manager that answers late, and never again until the next request, so the
// window and a manager cannot go on asking in turn.
void frmNebulor::AdoptServerGeometry() {
    const std::optional<QRect> real = ClientRectOnServer(*this);
    // Asked of the native window: the window keeps its full-screen state, and a
    // manager has nothing to change.
    if (real && *real != geometry() && windowHandle() != nullptr) {
        windowHandle()->setGeometry(*real);
    }
    if (++settleChecks_ < int(std::size(kSettleMs))) settled_->start(kSettleMs[settleChecks_]);
}

// The window manager has the last word on the window's size: a tiling manager, a
// panel that will not yield or an output wider than the monitor may give it
// another than it asked for. The controls are then laid out as if the window's
// real size were the screen, at the window's real place; with the size asked for,
// on the monitor itself, so the layout is exactly the one of its twips.
// The place is the X server's: a manager that answers the size and place asked
// for with a new size may leave Qt's idea of the window's place where it was
// asked, not where the window is.
frmNebulor::LayoutArea frmNebulor::RealLayoutArea() const {
    if (size() == asked_.size()) return {monitorTwips_, asked_.topLeft()};
    return {{PixelsToTwips(width(), dpi_), PixelsToTwips(height(), dpi_)},
            ClientRectOnServer(*this).value_or(geometry()).topLeft()};
}

// The window itself is never moved or resized here: that would fight the manager.
void frmNebulor::FollowRealSize() {
    const LayoutArea area = RealLayoutArea();
    if (area.twips.Width != screenTwips_.Width || area.twips.Height != screenTwips_.Height ||
        area.origin != screenOrigin_) {
        LayOutControls();
    }
}

void frmNebulor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FollowRealSize();
}

void frmNebulor::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowRealSize();
}

void frmNebulor::LayOutControls() {
    const LayoutArea area = RealLayoutArea();
    screenTwips_ = area.twips;
    screenOrigin_ = area.origin;
    const MainWindowLayout layout = LayOutMainWindow(screenTwips_);
    Place(cmdFullScreen_, layout.cmdFullScreen);
    Place(cmdPause_Nebulor_, layout.cmdPause_Nebulor);
    Place(cmdExit_, layout.cmdExit);
    Place(cmdSet_Refresh_Data_, layout.cmdSet_Refresh_Data);
    const bool fullScreen = cmdFullScreen_->text() == kCloseFullScreenCaption;
    PlaceSceneFrame(fullScreen ? FullScreenSceneFrame(screenTwips_) : layout.fraNebulor);
    Place(lblInterval_, layout.lblInterval);
    Place(lblIntervalL1_, layout.lblIntervalL1);
    Place(lblIntervalL3_, layout.lblIntervalL3);
    Place(lblIntervalL2_, layout.lblIntervalL2);
    FitCaptions(layout);
    CaptionRateLabels();
    if (frmSet_Refresh_Data_) frmSet_Refresh_Data_->PlaceAsAtLoad();
    // Every pixel of the frame may have moved: the whole of it is painted again,
    // not only the stars that changed.
    fraNebulor_->update();
}

// A change of the primary monitor's size or DPI is a new screen too.
void frmNebulor::WatchScreen(QScreen* screen) {
    if (watched_ == screen) return;
    if (watched_) disconnect(watched_, nullptr, relayout_, nullptr);
    watched_ = screen;
    connect(screen, &QScreen::geometryChanged, relayout_, qOverload<>(&QTimer::start));
    connect(screen, &QScreen::logicalDotsPerInchChanged, relayout_, qOverload<>(&QTimer::start));
}

// The designed buttons and labels were drawn for smaller fonts: "Close F&ull
// Screen" and the rate of the longest interval would be cut off in today's. All
// captions take the one size at which every caption each control can show fits,
// so the size belongs to the layout and no caption changes it. The frame counts
// in its normal place: in full screen the buttons lie over it and it covers the
// labels.
void frmNebulor::FitCaptions(const MainWindowLayout& layout) {
    // From the bottom up: the labels lie under the buttons.
    const std::vector<CaptionSpace> spaces = {
        *CaptionSpaceOf(*lblInterval_, {WidestRateCaption(kBaseRateName, font())}),
        *CaptionSpaceOf(*lblIntervalL1_, {WidestRateCaption(kLevel1RateName, font())}),
        *CaptionSpaceOf(*cmdSet_Refresh_Data_, {kSetDataCaption, kRefreshDataCaption}),
        *CaptionSpaceOf(*cmdExit_, {kExitCaption}),
        *CaptionSpaceOf(*cmdPause_Nebulor_, {kPauseCaption, kProcessCaption}),
        *CaptionSpaceOf(*cmdFullScreen_, {kFullScreenCaption, kCloseFullScreenCaption})};
    const QFont shared =
        SharedCaptionFont(font(), spaces, {QRectF(TwipsToPixelRect(layout.fraNebulor, dpi_))});
    // The two labels under the frame take it too, so the window has one size.
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdSet_Refresh_Data_, cmdExit_, cmdPause_Nebulor_, cmdFullScreen_, lblInterval_,
             lblIntervalL1_, lblIntervalL3_, lblIntervalL2_}) {
        control->setFont(shared);
    }
}

void frmNebulor::Place(QWidget* widget, const TwipsRect& rect) const {
    widget->setGeometry(TwipsToPixelRect(rect, dpi_));
}

// H and W always follow the frame's size, with the reference star as it stands.
void frmNebulor::PlaceSceneFrame(const TwipsRect& rect) {
    sceneFrame_ = rect;
    Place(fraNebulor_, rect);
    scene_->SetFrame(sceneFrame_.Height, sceneFrame_.Width);
}

void frmNebulor::CaptionRateLabels() {
    CaptionBaseRateLabel();
    CaptionLevel1RateLabel();
}

void frmNebulor::CaptionBaseRateLabel() {
    lblInterval_->setText(RateCaption(kBaseRateName, tmr0().interval()));
}

void frmNebulor::CaptionLevel1RateLabel() {
    lblIntervalL1_->setText(RateCaption(kLevel1RateName, tmr1().interval()));
}

Rgb frmNebulor::sceneBackground() const {
    return ToRgb(background_);
}

void frmNebulor::sceneChanged() {
    fraNebulor_->sceneChanged();
}

QString frmNebulor::baseRateDelivered() const {
    return tmr0Rate_.describe(clock_.elapsed());
}

QString frmNebulor::level1RateDelivered() const {
    return tmr1Rate_.describe(clock_.elapsed());
}

bool frmNebulor::eventFilter(QObject* watched, QEvent* event) {
    // Asked by type, never through the guarded pointer: the dialog also sends
    // events while it is being destroyed.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
        qobject_cast<frmSet_Refresh_Data*>(watched) != nullptr) {
        // The dialog active is this window active, for what covers the panels.
        KeepAbovePanelsWhileDialogActive(*this, event->type() == QEvent::WindowActivate);
    }
    if (event->type() == QEvent::ToolTip &&
        (watched == lblInterval_ || watched == lblIntervalL1_)) {
        const QString text = watched == lblInterval_ ? baseRateDelivered() : level1RateDelivered();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text,
                           static_cast<QWidget*>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmNebulor::tmr0_Timer() {
    scene_->tmr0_Timer();
}

void frmNebulor::tmr1_Timer() {
    scene_->tmr1_Timer();
}

void frmNebulor::cmdExit_Click() {
    exitHandler_();
}

// cmdExit is the window's cancel button: Escape clicks it, as it would in a dialog.
void frmNebulor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        cmdExit_->click();
        return;
    }
    // A plain N, or a shifted one: no access key of either window uses the letter.
    if (event->key() == kStepKey && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        StepWhilePaused();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A click on this window behind the dialog must not leave the keyboard with it.
void frmNebulor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    PassActivationToModal(*this, *event);
}

// A tool window does not count as the application's last window, so closing it
// by the window manager would otherwise leave the program running unseen.
void frmNebulor::closeEvent(QCloseEvent* event) {
    event->accept();
    exitHandler_();
}

}  // namespace nebulor
