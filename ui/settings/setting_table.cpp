/*
 * Builds, on first use, the table of every start setting. Each entry pairs an option name, a value
 * name, a kind, help text and dialog controls with a load and a store function pointer into
 * StartSettings. Nine fixed entries come first, then one power-law entry for each class. Values
 * pass through as doubles: ReadSettingText turns text into a double by kind, store narrows it into
 * its field, load widens it back and SettingText formats it for the dialog and command line.
 * SettingShownBy and DefaultText both work from the same table.
 */
#include "settings/setting_table.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "settings_dialog/number_text.h"

namespace nebulor {
namespace {

// The exact spellings a switch accepts and shows; the comparison is case-sensitive, so "On" is
// refused.
const QString kOnText = QStringLiteral("on");
const QString kOffText = QStringLiteral("off");

// The class number is offset from 'A': class 2 gives letter C, option "power-law-c" and control
// "txtPwr0C".
Setting PowerLaw(int starClass) {
    const QChar letter(static_cast<char16_t>(u'A' + starClass));
    // A capture-free function per class, so the table keeps plain function pointers.
    static double (*const loads[kClassCount])(const StartSettings&) = {
        [](const StartSettings& s) -> double { return s.Pwr0[A]; },
        [](const StartSettings& s) -> double { return s.Pwr0[B]; },
        [](const StartSettings& s) -> double { return s.Pwr0[C]; },
        [](const StartSettings& s) -> double { return s.Pwr0[D]; },
        [](const StartSettings& s) -> double { return s.Pwr0[E]; }};
    static void (*const stores[kClassCount])(StartSettings&, double) = {
        [](StartSettings& s, double v) { s.Pwr0[A] = static_cast<float>(v); },
        [](StartSettings& s, double v) { s.Pwr0[B] = static_cast<float>(v); },
        [](StartSettings& s, double v) { s.Pwr0[C] = static_cast<float>(v); },
        [](StartSettings& s, double v) { s.Pwr0[D] = static_cast<float>(v); },
        [](StartSettings& s, double v) { s.Pwr0[E] = static_cast<float>(v); }};
    // The class's own box comes first, since the first control is the one that applies the
    // setting.
    QStringList controls{QStringLiteral("txtPwr0") + letter};
    // The Set All box shows class A's law when the dialog loads.
    if (starClass == A) controls << QStringLiteral("txtPwr0All");
    return {QStringLiteral("power-law-") + letter.toLower(),
            QStringLiteral("X"),
            SettingKind::Single,
            QStringLiteral("The Layer 1 Power Laws, %1: how strongly class %1's Level 1 stars "
                           "drift towards their class's Level 0 centroid")
                .arg(letter),
            controls,
            loads[starClass],
            stores[starClass]};
}

// Entries follow the dialog's field order, with the power laws last.
std::vector<Setting> BuildTable() {
    std::vector<Setting> table = {
        {QStringLiteral("base-rate"),
         QStringLiteral("MS"),
         SettingKind::Interval,
         QStringLiteral("Base refresh rate: milliseconds between base ticks; 0 stops them"),
         {QStringLiteral("txtBase_Refresh_Rate")},
         [](const StartSettings& s) -> double { return s.BaseInterval; },
         [](StartSettings& s, double v) { s.BaseInterval = static_cast<int>(v); }},
        {QStringLiteral("l1-rate"),
         QStringLiteral("MS"),
         SettingKind::Interval,
         QStringLiteral("L1 refresh rate: milliseconds between Level 1 steps; 0 stops them"),
         {QStringLiteral("txtL1_Refresh_Rate")},
         [](const StartSettings& s) -> double { return s.Level1Interval; },
         [](StartSettings& s, double v) { s.Level1Interval = static_cast<int>(v); }},
        {QStringLiteral("decay-factor"),
         QStringLiteral("N"),
         SettingKind::DecayFactor,
         QStringLiteral("L1 Decay Factor: how many Level 1 stars of a class decay each base "
                        "tick, less the spread of its cloud; at 1 or below none decay"),
         {QStringLiteral("txtL1_DecayFactor")},
         [](const StartSettings& s) -> double { return s.L1_DecayFactor; },
         [](StartSettings& s, double v) { s.L1_DecayFactor = static_cast<std::int16_t>(v); }},
        {QStringLiteral("magnification"),
         QStringLiteral("X"),
         SettingKind::Single,
         QStringLiteral("Magnification: the width of the band where stars are placed, relative "
                        "to the scene"),
         {QStringLiteral("txtMagnification")},
         [](const StartSettings& s) -> double { return s.Magnification; },
         [](StartSettings& s, double v) { s.Magnification = static_cast<float>(v); }},
        {QStringLiteral("start-l1-at-l0-center"),
         QStringLiteral("on|off"),
         SettingKind::Switch,
         QStringLiteral("Start L1 at L0 center of mass: a newborn Level 1 star appears at its "
                        "class's Level 0 centroid; off: at a random place"),
         {QStringLiteral("chkL1_Start_At_L0_CM")},
         [](const StartSettings& s) -> double { return s.L1_Start_At_L0_CM ? 1 : 0; },
         [](StartSettings& s, double v) { s.L1_Start_At_L0_CM = v != 0; }},
        {QStringLiteral("l0-to-l1-dynamics"),
         QStringLiteral("on|off"),
         SettingKind::Switch,
         QStringLiteral("L0 to L1 Dynamics: Level 1 stars drift towards their class's Level 0 "
                        "centroid"),
         {QStringLiteral("chkL0_to_L1_Dynamics")},
         [](const StartSettings& s) -> double { return s.L0_to_L1_Dynamics ? 1 : 0; },
         [](StartSettings& s, double v) { s.L0_to_L1_Dynamics = v != 0; }},
        {QStringLiteral("hide-l0"),
         QStringLiteral("on|off"),
         SettingKind::Switch,
         QStringLiteral("Hide L0 transients: Level 0 stars are drawn in the background colour"),
         {QStringLiteral("chkL0_Hidden")},
         [](const StartSettings& s) -> double { return s.L0_Hidden ? 1 : 0; },
         [](StartSettings& s, double v) { s.L0_Hidden = v != 0; }},
        {QStringLiteral("attract"),
         QStringLiteral("X"),
         SettingKind::Single,
         QStringLiteral("Attract: how strongly each Level 1 star is pulled towards its partner "
                        "in the next class"),
         {QStringLiteral("txtAttract")},
         [](const StartSettings& s) -> double { return s.Attract; },
         [](StartSettings& s, double v) { s.Attract = static_cast<float>(v); }},
        {QStringLiteral("rotate"),
         QStringLiteral("X"),
         SettingKind::Single,
         QStringLiteral("Rotate: how fast each Level 1 star turns about its partner in the next "
                        "class"),
         {QStringLiteral("txtRotate")},
         [](const StartSettings& s) -> double { return s.Rotate; },
         [](StartSettings& s, double v) { s.Rotate = static_cast<float>(v); }},
    };
    // Appended after the fixed entries, in class order.
    for (int c = 0; c < kClassCount; ++c) table.push_back(PowerLaw(c));
    return table;
}

}  // namespace

// Single breaks out of the switch to the shared range text at the end.
QString AcceptsText(SettingKind kind) {
    switch (kind) {
        case SettingKind::Interval:
            // With kMaxInterval this reads "a whole number from 0 to 65535".
            return QStringLiteral("a whole number from 0 to %1").arg(kMaxInterval);
        case SettingKind::DecayFactor:
            return QStringLiteral("a whole number from %1 to %2").arg(INT16_MIN).arg(INT16_MAX);
        case SettingKind::Single:
            break;
        case SettingKind::Switch:
            return QStringLiteral("on or off");
    }
    // This is also reached for a value outside the enumerators.
    return QStringLiteral("a number from -3.402823E+38 to 3.402823E+38");
}

// Each reader bounds its value so the store's narrowing cast keeps it: an interval fits in int,
// the decay factor fits in int16 and a single fits in float.
std::optional<double> ReadSettingText(SettingKind kind, const QString& text) {
    switch (kind) {
        case SettingKind::Interval:
            if (auto whole = ReadWhole(text, 0, kMaxInterval)) return *whole;
            return std::nullopt;
        case SettingKind::DecayFactor:
            if (auto whole = ReadWhole(text, INT16_MIN, INT16_MAX)) return *whole;
            return std::nullopt;
        case SettingKind::Single:
            if (auto single = ReadSingle(text)) return static_cast<double>(*single);
            return std::nullopt;
        case SettingKind::Switch:
            // An exact match with no trimming, so " on" is refused, unlike a seed.
            if (text == kOnText) return 1.0;
            if (text == kOffText) return 0.0;
            return std::nullopt;
    }
    return std::nullopt;
}

QString SettingText(SettingKind kind, double value) {
    switch (kind) {
        case SettingKind::Interval:
        case SettingKind::DecayFactor:
            // Both whole kinds format through int, which holds 65535 and every int16 value.
            return WholeText(static_cast<int>(value));
        case SettingKind::Single:
            return SingleText(static_cast<float>(value));
        case SettingKind::Switch:
            // Any nonzero value shows as "on", matching the switch stores, which set true for v !=
            // 0.
            return value != 0 ? kOnText : kOffText;
    }
    return QString();
}

const std::vector<Setting>& SettingTable() {
    // A function-local static, built once and thread-safe under C++11; the pointers SettingShownBy
    // returns into it stay valid for the rest of the program.
    static const std::vector<Setting> table = BuildTable();
    return table;
}

const Setting* SettingShownBy(const QString& objectName) {
    for (const Setting& setting : SettingTable()) {
        // A linear search in which the first setting listing the name wins; "txtPwr0All" finds
        // class A's power law.
        if (setting.controls.contains(objectName)) return &setting;
    }
    return nullptr;
}

QString DefaultText(const Setting& setting) {
    // Loads the field from a default-constructed StartSettings and formats it as the dialog would.
    return SettingText(setting.kind, setting.load(StartSettings{}));
}

QString SeedAccepts() {
    return QStringLiteral("a whole number from 0 to %1").arg(UINT64_MAX);
}

// Decimal digits only, blanks around allowed as in every number field: a seed
// names one stream exactly, so nothing is rounded.
std::optional<std::uint64_t> ReadSeed(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    // Every character must be a decimal digit, so empty or all-blank text, signs and inner blanks
    // are refused.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // One past the maximum, "18446744073709551616", fails here as out of range.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return seed;
}

}  // namespace nebulor
