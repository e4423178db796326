// The settings dialog's controls as they were drawn: every control in its place
// and size in twips, the fields with their targets, the tab order and tooltips.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "font_fit.h"
#include "model_timer.h"
#include "pause_captions.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/number_text.h"
#include "settings_dialog/settings_dialog.h"
#include "settings_dialog/settings_dialog_captions.h"
#include "settings_dialog/settings_dialog_layout.h"

namespace nebulor {
namespace {

// Turns a class index into its letter by offsetting from 'A': index 0 gives 'A' and index 2 gives
// 'C'. Callers pass only indexes below kClassCount.
QChar ClassLetter(int starClass) {
    return QChar(static_cast<char16_t>(u'A' + starClass));
}

}  // namespace

void frmSet_Refresh_Data::Place(QWidget* widget, const TwipsRect& rect) const {
    // Every control is sized through this one conversion at the host's logical DPI, so the whole
    // designed layout scales together and keeps its proportions.
    widget->setGeometry(TwipsToPixelRect(rect, host_.logicalDpi()));
}

QLabel* frmSet_Refresh_Data::AddLabel(const char* name, const QString& text, TwipsRect rect) {
    auto* created = new QLabel(text, this);
    created->setObjectName(QLatin1String(name));
    // Plain text keeps a caption from being read as rich text. Word wrap lets a caption that is
    // too long for its designed box break onto a second line instead of being cut off.
    created->setTextFormat(Qt::PlainText);
    created->setWordWrap(true);
    created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(created, rect);
    return created;
}

// Every text box but txtPwr0All applies as it loses the focus; the filter hears it.
FieldEdit* frmSet_Refresh_Data::AddEdit(const char* name, const QString& text, TwipsRect rect) {
    auto* created = new FieldEdit(this);
    // The object name is also the key cmdDefaults_Click hands to SettingShownBy, so a box whose
    // name no longer matches its setting breaks Defaults.
    created->setObjectName(QLatin1String(name));
    // Form_Load replaces this text with the value in force before the dialog shows.
    created->setFieldText(text);
    Place(created, rect);
    // With the filter in place, the box's FocusOut events reach eventFilter, which calls its
    // lost-focus handler in the instant update mode.
    created->installEventFilter(this);
    return created;
}

QCheckBox* frmSet_Refresh_Data::AddCheck(const char* name, const QString& text, TwipsRect rect) {
    auto* created = new QCheckBox(text, this);
    created->setObjectName(QLatin1String(name));
    // Every switch starts checked. Form_Load then sets each one from the universe state.
    created->setChecked(true);
    Place(created, rect);
    created->installEventFilter(this);
    return created;
}

QPushButton* frmSet_Refresh_Data::AddButton(const char* name, const QString& text, TwipsRect rect) {
    // Buttons get no event filter, so moving the focus away from a button never applies anything.
    auto* created = new QPushButton(text, this);
    created->setObjectName(QLatin1String(name));
    Place(created, rect);
    return created;
}

// A horizontal line one pixel thick from `left` to `right` at height `y`.
void frmSet_Refresh_Data::AddLine(const char* name, double left, double right, double y) {
    auto* created = new QFrame(this);
    created->setObjectName(QLatin1String(name));
    created->setFrameShape(QFrame::HLine);
    created->setFrameShadow(QFrame::Plain);
    created->setLineWidth(1);
    // The span is converted with zero height only to get its left, top and width in pixels. The
    // height is then forced to one pixel so the line is always drawn.
    const QRect span = TwipsToPixelRect({left, y, right - left, 0.0}, host_.logicalDpi());
    created->setGeometry(span.left(), span.top(), span.width(), 1);
}

void frmSet_Refresh_Data::CreateControls() {
    // The designed size is the client area's; the frame comes on top of it.
    resize(TwipsToPixelRect({0.0, 0.0, kDialogWidth, kDialogHeight}, host_.logicalDpi()).size());
    CreateSettingsRows();
    CreatePowerLawControls();
    CreateCommandRow();
    // This runs last because it connects signals of buttons and a box that the three steps above
    // create, and every pointer must be set by then.
    ConnectHandlers();
}

// The rates, decay factor and magnification, the three switches, Attract and Rotate.
void frmSet_Refresh_Data::CreateSettingsRows() {
    // A TwipsRect lists left, top, width and height in that order, as AddLine's {left, y, right -
    // left, 0} shows.
    cmdMinMax_ = AddButton("cmdMinMax", kMinCaption, {120, 120, 975, 375});
    lblBase_Refresh_Rate_ = AddLabel(
        "lblBase_Refresh_Rate", QStringLiteral("Base refresh rate (ms)"), {1320, 120, 975, 375});
    txtBase_Refresh_Rate_ =
        AddEdit("txtBase_Refresh_Rate", QStringLiteral("Refr rate"), {2400, 120, 735, 375});
    // The buddy ties the caption to its box, so assistive tools name the box by its label.
    lblBase_Refresh_Rate_->setBuddy(txtBase_Refresh_Rate_);
    // The object name is kept exactly as written, since other code may look controls up by name.
    QLabel* level1Rate = AddLabel("lbllEVEL1_Refresh_Rate", QStringLiteral("L1 refresh rate (ms)"),
                                  {3360, 120, 975, 375});
    txtL1_Refresh_Rate_ =
        AddEdit("txtL1_Refresh_Rate", QStringLiteral("Refr rate"), {4320, 120, 735, 375});
    level1Rate->setBuddy(txtL1_Refresh_Rate_);
    QLabel* decayFactor =
        AddLabel("lblL1_DecayFactor", QStringLiteral("L1 Decay Factor"), {5760, 120, 855, 375});
    txtL1_DecayFactor_ =
        AddEdit("txtL1_DecayFactor", QStringLiteral("DecayFactor"), {6600, 120, 615, 375});
    decayFactor->setBuddy(txtL1_DecayFactor_);
    QLabel* magnification =
        AddLabel("lblMagnification", QStringLiteral("Magnification"), {7680, 120, 1215, 375});
    txtMagnification_ =
        AddEdit("txtMagnification", QStringLiteral("L1 Mag"), {9000, 120, 735, 375});
    magnification->setBuddy(txtMagnification_);

    QLabel* alignment =
        AddLabel("lblAlignment", QStringLiteral("Entering a zero will disable refresh"),
                 {1320, 600, 3735, 255});
    alignment->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The warning is centred across the width of the two refresh-rate rows above it and shown in
    // red.
    alignment->setStyleSheet(QStringLiteral("color: #ff0000;"));

    chkL1_Start_At_L0_CM_ =
        AddCheck("chkL1_Start_At_L0_CM", QStringLiteral("Start L1 at L0 center of mass"),
                 {120, 1200, 2415, 375});
    chkL0_to_L1_Dynamics_ = AddCheck("chkL0_to_L1_Dynamics", QStringLiteral("L0 to L1 Dynamics"),
                                     {2640, 1200, 2415, 375});
    chkL0_Hidden_ =
        AddCheck("chkL0_Hidden", QStringLiteral("Hide L0 transients"), {4560, 1200, 1815, 375});
    // This starting caption goes with Instant_Update being kOn. cmdRefreshMode_Click compares the
    // caption exactly, so the first click takes its else branch and switches to global updating.
    cmdRefreshMode_ = AddButton("cmdRefreshMode", kApplyGlobalCaption, {6960, 1200, 2415, 375});

    QLabel* attract = AddLabel("chkAttract", QStringLiteral("Attract"), {120, 1680, 975, 375});
    txtAttract_ = AddEdit("txtAttract", QStringLiteral("Attract"), {720, 1680, 735, 375});
    attract->setBuddy(txtAttract_);
    QLabel* rotate = AddLabel("chkRotate", QStringLiteral("Rotate"), {1800, 1680, 855, 375});
    txtRotate_ = AddEdit("txtRotate", QStringLiteral("Rotater"), {2400, 1680, 615, 375});
    rotate->setBuddy(txtRotate_);
    // No click brings back this load-time text. After the first mode switch the label shows one of
    // the two other captions.
    lblRefreshMode_ = AddLabel("lblRefreshMode", kUpdatingAtLoad, {6960, 1680, 2415, 375});
    lblRefreshMode_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The five table boxes strewn down the right edge, Set All and the five class boxes.
void frmSet_Refresh_Data::CreatePowerLawControls() {
    // Each pair is the {left, top} of one table box in twips. Every box is 615 by 375.
    static constexpr double kTablePlaces[kClassCount][2] = {
        {8880, 1800}, {9000, 2400}, {8520, 2880}, {9240, 3120}, {9000, 3600}};
    for (int k = 0; k < kClassCount; ++k) {
        // The names take the form "txtPwr0(0)" to "txtPwr0(4)". Defaults fills these boxes by
        // copying txtPwr0All's text, not by looking them up by name.
        const QByteArray name = "txtPwr0(" + QByteArray::number(k) + ')';
        txtPwr0_[k] = AddEdit(name.constData(), QString::number(k),
                              {kTablePlaces[k][0], kTablePlaces[k][1], 615, 375});
    }

    QLabel* powerLaws =
        AddLabel("lblPowerLaws", QStringLiteral("The Layer 1 Power Laws"), {120, 2160, 1815, 375});
    AddLine("lnePowerLaws", 2040, 6600, 2280);
    txtPwr0All_ = AddEdit("txtPwr0All", QStringLiteral("All"), {120, 2520, 615, 375});
    // Without the filter its FocusOut never reaches eventFilter. The box also has no entry in
    // fields_, so neither Apply nor a focus loss ever reads it.
    txtPwr0All_->removeEventFilter(this);  // it only feeds Set All
    // The heading sits right above the box whose value Set All spreads under it;
    // the heading alone would not tell a screen reader's user what the box is for.
    powerLaws->setBuddy(txtPwr0All_);
    txtPwr0All_->setAccessibleName(QStringLiteral("Value Set All copies into every power law"));
    cmdSet_All_Power_Laws_ =
        AddButton("cmdSet_All_Power_Laws", QStringLiteral("&Set All"), {960, 2520, 1335, 375});

    // Each class label is 255 wide at this left edge. Its box starts 240 further on, so class C's
    // label sits at 4920 and its box at 5160.
    static constexpr double kClassLefts[kClassCount] = {2520, 3720, 4920, 6120, 7560};
    for (int c = 0; c < kClassCount; ++c) {
        const QString letter(ClassLetter(c));
        // For class A this gives "lblPwr0A" and "txtPwr0A". Defaults looks the box's setting up
        // under the box's name.
        const QByteArray suffix = letter.toLatin1();
        QLabel* classLabel =
            AddLabel(("lblPwr0" + suffix).constData(), letter, {kClassLefts[c], 2580, 255, 375});
        txtPwr0Class_[c] = AddEdit(("txtPwr0" + suffix).constData(), letter,
                                   {kClassLefts[c] + 240, 2520, 615, 375});
        classLabel->setBuddy(txtPwr0Class_[c]);
    }
}

void frmSet_Refresh_Data::CreateCommandRow() {
    // This rule runs the width of the settings area, 120 to 6600, just above the command row.
    AddLine("Line1", 120, 6600, 3240);
    cmdOK_ = AddButton("cmdOK", QStringLiteral("&OK"), {120, 3480, 1335, 375});
    cmdApply_ = AddButton("cmdApply", QStringLiteral("&Apply"), {1560, 3480, 1335, 375});
    cmdPause_Set_Refresh_Data_ =
        AddButton("cmdPause_Set_Refresh_Data", QStringLiteral("&Pause"), {3000, 3480, 1815, 375});
    cmdCancel_ = AddButton("cmdCancel", QStringLiteral("&Cancel Changes"), {4920, 3480, 1335, 375});
    cmdDefaults_ =
        AddButton("cmdDefaults", QStringLiteral("&Defaults..."), {6360, 3480, 1335, 375});
    // As the default button, OK is clicked when Enter is pressed. keyPressEvent passes every key
    // but Escape on to QDialog, so Enter in a field runs ApplyAll and then closes the dialog if
    // every field is accepted.
    cmdOK_->setDefault(true);
}

void frmSet_Refresh_Data::ConnectHandlers() {
    connect(cmdMinMax_, &QPushButton::clicked, this, &frmSet_Refresh_Data::cmdMinMax_Click);
    connect(cmdRefreshMode_, &QPushButton::clicked, this,
            &frmSet_Refresh_Data::cmdRefreshMode_Click);
    connect(cmdSet_All_Power_Laws_, &QPushButton::clicked, this,
            &frmSet_Refresh_Data::cmdSet_All_Power_Laws_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSet_Refresh_Data::cmdOK_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmSet_Refresh_Data::cmdApply_Click);
    connect(cmdPause_Set_Refresh_Data_, &QPushButton::clicked, this,
            &frmSet_Refresh_Data::cmdPause_Set_Refresh_Data_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSet_Refresh_Data::cmdCancel_Click);
    connect(cmdDefaults_, &QPushButton::clicked, this, &frmSet_Refresh_Data::cmdDefaults_Click);
    // This is connected after AddEdit gave the box its first text, so that text triggers no call.
    // Later changes reach the handler whenever they emit textChanged.
    connect(txtBase_Refresh_Rate_, &QLineEdit::textChanged, this,
            &frmSet_Refresh_Data::txtBase_Refresh_Rate_Change);
}

// Every text box that feeds a target, in the order Apply writes them.
void frmSet_Refresh_Data::CreateFields() {
    UniverseState& state = host_.universe();
    const auto single = [](float& target) {
        // The store lambda keeps a reference to the target, so the state and table objects must
        // outlive the dialog. It narrows each double to the nearest float, so 0.1 is held as float
        // 0.1.
        return std::function<void(double)>([&target](double v) { target = static_cast<float>(v); });
    };
    const auto shown = [](const float& value) {
        return std::function<QString()>([&value] { return SingleText(value); });
    };
    // This push order sets the order Apply writes in, after the two intervals that ApplyAll writes
    // first. It also decides which field FirstRefusedField reports when more than one is refused.
    fields_.push_back({txtBase_Refresh_Rate_, QStringLiteral("Base refresh rate (ms)"),
                       SettingKind::Interval,
                       [this](double v) {
                           host_.tmr0().setInterval(static_cast<int>(v));
                           // The host re-captions its base-rate label after the interval changes,
                           // so the label shows the interval just set.
                           host_.CaptionBaseRateLabel();
                       },
                       [this] { return WholeText(host_.tmr0().interval()); }});
    fields_.push_back({txtL1_Refresh_Rate_, QStringLiteral("L1 refresh rate (ms)"),
                       SettingKind::Interval,
                       [this](double v) {
                           host_.tmr1().setInterval(static_cast<int>(v));
                           host_.CaptionLevel1RateLabel();
                       },
                       [this] { return WholeText(host_.tmr1().interval()); }});
    fields_.push_back({txtL1_DecayFactor_, QStringLiteral("L1 Decay Factor"),
                       SettingKind::DecayFactor,
                       [&state](double v) { state.L1_DecayFactor = static_cast<std::int16_t>(v); },
                       [&state] { return WholeText(state.L1_DecayFactor); }});
    fields_.push_back({txtMagnification_, QStringLiteral("Magnification"), SettingKind::Single,
                       single(state.Magnification), shown(state.Magnification)});
    PowerLawTable& table = host_.powerLawTable();
    // A lone class letter, or no label at all, would tell a screen reader's user
    // nothing: these boxes are named for what they hold, and their refusal
    // messages use the same names.
    for (int k = 0; k < kClassCount; ++k) {
        // For k = 2 the name is "Unused power-law table, class C". It serves as both the
        // accessible name and the prefix of the refusal message, so the two always agree.
        const QString name = QStringLiteral("Unused power-law table, class %1").arg(ClassLetter(k));
        txtPwr0_[k]->setAccessibleName(name);
        fields_.push_back(
            {txtPwr0_[k], name, SettingKind::Single, single(table[k]), shown(table[k])});
    }
    for (int c = 0; c < kClassCount; ++c) {
        const QString name = QStringLiteral("The Layer 1 Power Laws, %1").arg(ClassLetter(c));
        txtPwr0Class_[c]->setAccessibleName(name);
        fields_.push_back({txtPwr0Class_[c], name, SettingKind::Single, single(state.Pwr0[c]),
                           shown(state.Pwr0[c])});
    }
    fields_.push_back({txtAttract_, QStringLiteral("Attract"), SettingKind::Single,
                       single(state.Attract), shown(state.Attract)});
    fields_.push_back({txtRotate_, QStringLiteral("Rotate"), SettingKind::Single,
                       single(state.Rotate), shown(state.Rotate)});
}

// What each field means and what it accepts, in the words its refusal message
// uses, for the user who hovers over it; a screen reader reads it as the field's
// description.
void frmSet_Refresh_Data::SetToolTips() {
    // Both rate boxes share this help, for example "<what Interval accepts>; 0 stops it", with
    // their own lead-in put before it.
    const QString intervalHelp =
        AcceptsText(SettingKind::Interval) + QStringLiteral("; 0 stops it");
    const QString singleHelp = AcceptsText(SettingKind::Single);
    txtBase_Refresh_Rate_->setToolTip(QStringLiteral("Milliseconds between base ticks: ") +
                                      intervalHelp);
    txtL1_Refresh_Rate_->setToolTip(QStringLiteral("Milliseconds between Level 1 steps: ") +
                                    intervalHelp);
    txtL1_DecayFactor_->setToolTip(
        QStringLiteral("How many Level 1 stars of a class decay in each base tick; higher keeps "
                       "fewer: ") +
        AcceptsText(SettingKind::DecayFactor));
    txtMagnification_->setToolTip(
        QStringLiteral(
            "Width of the band where stars are placed, relative to the scene (1 = the scene): ") +
        singleHelp);
    for (int k = 0; k < kClassCount; ++k) {
        txtPwr0_[k]->setToolTip(
            QStringLiteral("Class %1's value in a power-law table kept for the whole run; "
                           "nothing else reads it: ")
                .arg(ClassLetter(k)) +
            singleHelp);
    }
    for (int c = 0; c < kClassCount; ++c) {
        txtPwr0Class_[c]->setToolTip(
            QStringLiteral("How strongly class %1's Level 1 stars drift towards their class's "
                           "Level 0 centre: ")
                .arg(ClassLetter(c)) +
            singleHelp);
    }
    txtPwr0All_->setToolTip(
        QStringLiteral("Set All copies this text into the ten power-law fields, the five classes "
                       "and the five table boxes; nothing is applied until Apply. Each accepts ") +
        singleHelp);
    txtAttract_->setToolTip(
        QStringLiteral("How strongly each Level 1 star is pulled towards its partner: ") +
        singleHelp);
    txtRotate_->setToolTip(QStringLiteral("How fast each Level 1 star turns about its partner: ") +
                           singleHelp);
}

// The tab order as designed: the fields first, the command row, then the
// mode switch and the five table boxes.
void frmSet_Refresh_Data::SetTabOrder() {
    // The labels and lines are left out of this list. The five table boxes come last.
    const std::vector<QWidget*> order = {txtBase_Refresh_Rate_,
                                         txtL1_Refresh_Rate_,
                                         txtL1_DecayFactor_,
                                         txtMagnification_,
                                         chkL1_Start_At_L0_CM_,
                                         chkL0_to_L1_Dynamics_,
                                         chkL0_Hidden_,
                                         txtAttract_,
                                         txtRotate_,
                                         txtPwr0All_,
                                         cmdSet_All_Power_Laws_,
                                         txtPwr0Class_[A],
                                         txtPwr0Class_[B],
                                         txtPwr0Class_[C],
                                         txtPwr0Class_[D],
                                         txtPwr0Class_[E],
                                         cmdOK_,
                                         cmdApply_,
                                         cmdPause_Set_Refresh_Data_,
                                         cmdCancel_,
                                         cmdDefaults_,
                                         cmdMinMax_,
                                         cmdRefreshMode_,
                                         txtPwr0_[0],
                                         txtPwr0_[1],
                                         txtPwr0_[2],
                                         txtPwr0_[3],
                                         txtPwr0_[4]};
    // Each setTabOrder(a, b) puts b right after a. Chaining the pairs (0,1), (1,2) and so on up to
    // the last entry gives the whole sequence in 27 calls.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every caption a control shows in turn counts, so the type keeps its size
// whatever the mode, pause and size buttons say.
QStringList frmSet_Refresh_Data::CaptionsOf(const QWidget* control) const {
    // A button whose caption changes lists every caption it can show, so the shared size fits the
    // longest of them.
    if (control == cmdMinMax_) return {kMinCaption, kMaxCaption};
    if (control == cmdRefreshMode_) return {kApplyGlobalCaption, kApplyInstantCaption};
    if (control == lblRefreshMode_) return {kUpdatingAtLoad, kUpdatingLocally, kUpdatingGlobally};
    if (control == cmdPause_Set_Refresh_Data_) return {kPauseCaption, kProcessCaption};
    // Any other control gives its current "text" property. A control without one, such as a line,
    // gives a single empty string.
    return {control->property("text").toString()};
}

void frmSet_Refresh_Data::FitCaptions() {
    std::vector<CaptionSpace> spaces;
    std::vector<QWidget*> captioned;
    std::vector<QRectF> others;
    // Only the dialog's direct children are considered. A control with no caption space still
    // counts, through its geometry, as room a caption must not run into.
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (std::optional<CaptionSpace> space = CaptionSpaceOf(*control, CaptionsOf(control))) {
            spaces.push_back(*space);
            captioned.push_back(control);
        } else {
            others.push_back(control->geometry());
        }
    }
    // One font is chosen from the dialog's own font, so every caption ends up at the same size.
    const QFont shared = SharedCaptionFont(font(), spaces, others);
    // The font is applied only after the whole layout has been measured. Applying it per control
    // while the loop ran would change the sizes being compared.
    for (QWidget* control : captioned) control->setFont(shared);
}

}  // namespace nebulor
