// Every setting a run can start with, described once: the command-line option
// that sets it, the dialog controls that show it, how its text is read, what it
// accepts, and where it lives in StartSettings. The dialog reads its fields with
// the same readers and refuses them in the same words, so a text never reads
// differently on the command line and in the dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "scene/start_settings.h"

namespace nebulor {

enum class SettingKind {
    Interval,     // a timer's interval in ms: a whole number 0..65535, 0 stops the timer
    DecayFactor,  // a 16-bit whole number
    Single,       // a finite single-precision number
    Switch,       // on or off; a check box in the dialog
};

// The longest interval a timer takes, in ms.
constexpr int kMaxInterval = 65535;

// What a setting of the kind accepts, in the words of every message that refuses one.
QString AcceptsText(SettingKind kind);

// The text read as a value of the kind: a whole number (halves to even) for an
// interval or the decay factor, the nearest single for a single, 1 for "on" and 0
// for "off"; nothing when the kind does not accept it.
std::optional<double> ReadSettingText(SettingKind kind, const QString& text);

// The value as the dialog shows it and the command line takes it.
QString SettingText(SettingKind kind, double value);

struct Setting {
    // The command-line option, without its dashes, and what the usage calls its value.
    QString option;
    QString valueName;
    SettingKind kind;
    // What it sets, as the usage and the manual page say it.
    QString help;
    // The objectNames of the dialog controls that show it when the dialog loads;
    // the first is the one that applies it.
    QStringList controls;
    // Where it lives in StartSettings, as a value of its kind.
    double (*load)(const StartSettings&);
    void (*store)(StartSettings&, double);
};

// Every setting, in the order of the dialog's fields.
const std::vector<Setting>& SettingTable();

// The setting a dialog control shows, or none for a control that shows no setting.
const Setting* SettingShownBy(const QString& objectName);

// The value a run starts with when nothing else is chosen.
QString DefaultText(const Setting& setting);

// The seed of the random source: every 64-bit whole number, in decimal digits.
QString SeedAccepts();
std::optional<std::uint64_t> ReadSeed(const QString& text);

}  // namespace nebulor
