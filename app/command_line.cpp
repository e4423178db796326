#include "command_line.h"

#include <QCommandLineParser>
#include <charconv>
#include <string>

#include "settings/setting_table.h"

namespace nebulor {
namespace {

// Qt's own options, which QGuiApplication and QApplication take from the command
// line themselves; listed so that they are not refused, and kept out of the usage.
const char* const kQtValueOptions[] = {"platform",      "platformpluginpath",
                                       "platformtheme", "plugin",
                                       "qmljsdebugger", "qwindowgeometry",
                                       "geometry",      "qwindowicon",
                                       "icon",          "qwindowtitle",
                                       "title",         "name",
                                       "session",       "display",
                                       "visual",        "style",
                                       "stylesheet"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

const QString kSeed = QStringLiteral("seed");
const QString kRoot = QStringLiteral("root");
const QString kWindowId = QStringLiteral("window-id");
const QString kWindowIdAccepts =
    QStringLiteral("a window id from 1 to 0xFFFFFFFF, in decimal or in hexadecimal after 0x");

void AddQtOptions(QCommandLineParser& parser) {
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option{QString(QLatin1String(name))};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString Usage(const QString& help, const QString& accepts, const QString& defaultText) {
    return help + QStringLiteral(". Accepts ") + accepts + QStringLiteral("; default ") +
           defaultText + QLatin1Char('.');
}

// Every setting of the dialog, then the seed and where the scene is drawn.
void AddOwnOptions(QCommandLineParser& parser) {
    for (const Setting& setting : SettingTable()) {
        parser.addOption({setting.option,
                          Usage(setting.help, AcceptsText(setting.kind), DefaultText(setting)),
                          setting.valueName});
    }
    parser.addOption(
        {kSeed,
         Usage(QStringLiteral("Seeds the random source once, so the same options "
                              "give the same frames, tick by tick"),
               SeedAccepts(), QStringLiteral("none: every base tick seeds it from the clock")),
         QStringLiteral("N")});
    parser.addOption({kRoot, QStringLiteral("Draws the scene alone on the root window, as a "
                                            "screensaver does; not with --window-id.")});
    parser.addOption({kWindowId,
                      Usage(QStringLiteral("Draws the scene alone on the window with this id, as a "
                                           "screensaver does"),
                            kWindowIdAccepts, QStringLiteral("the program's own window")),
                      QStringLiteral("ID")});
}

// Every value option, as the parser knows it.
QStringList ValueOptions() {
    QStringList names = {kSeed, kWindowId};
    for (const Setting& setting : SettingTable()) names << setting.option;
    return names;
}

QString AcceptsOf(const QString& option) {
    if (option == kSeed) return SeedAccepts();
    if (option == kWindowId) return kWindowIdAccepts;
    for (const Setting& setting : SettingTable()) {
        if (setting.option == option) return AcceptsText(setting.kind);
    }
    return QString();
}

// The parser takes the next argument as an option's value, whatever it is, so
// only the last argument can lack one.
std::optional<QString> OptionWithoutValue(const QStringList& arguments) {
    if (arguments.size() < 2) return std::nullopt;
    QString last = arguments.last();
    if (!last.startsWith(QLatin1Char('-')) || last.contains(QLatin1Char('='))) return std::nullopt;
    last.remove(0, last.startsWith(QLatin1String("--")) ? 2 : 1);
    if (!ValueOptions().contains(last)) return std::nullopt;
    return QStringLiteral("--%1 needs a value: %2").arg(last, AcceptsOf(last));
}

QString ValueFault(const QString& option, const QString& text) {
    return QStringLiteral("--%1 accepts %2, not \"%3\"").arg(option, AcceptsOf(option), text);
}

// Decimal, or hexadecimal after 0x, as X11 tools print window ids.
std::optional<std::uint32_t> ReadWindowId(const QString& text) {
    std::string digits = text.toStdString();
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
        base = 16;
    }
    std::uint64_t id = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, id, base);
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (id == 0 || id > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(id);
}

// Every value is read as the dialog reads it; the last of a repeated option wins.
std::optional<QString> ReadSettings(const QCommandLineParser& parser, StartSettings& settings) {
    for (const Setting& setting : SettingTable()) {
        for (const QString& text : parser.values(setting.option)) {
            const std::optional<double> value = ReadSettingText(setting.kind, text);
            if (!value) return ValueFault(setting.option, text);
            setting.store(settings, *value);
        }
    }
    for (const QString& text : parser.values(kSeed)) {
        const std::optional<std::uint64_t> seed = ReadSeed(text);
        if (!seed) return ValueFault(kSeed, text);
        settings.Seed = seed;
    }
    return std::nullopt;
}

std::optional<QString> ReadTarget(const QCommandLineParser& parser, CommandLine& line) {
    if (parser.isSet(kRoot) && parser.isSet(kWindowId)) {
        return QStringLiteral("--root and --window-id name two places to draw: give one");
    }
    if (parser.isSet(kRoot)) line.target = CommandLine::Target::Root;
    for (const QString& text : parser.values(kWindowId)) {
        const std::optional<std::uint32_t> id = ReadWindowId(text);
        if (!id) return ValueFault(kWindowId, text);
        line.target = CommandLine::Target::WindowId;
        line.windowId = *id;
    }
    return std::nullopt;
}

CommandLine Refused(const QString& fault, bool pointToHelp) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.text = fault;
    line.pointToHelp = pointToHelp;
    return line;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt writes its options with one dash: -platform xcb, -display :1.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "The Nebulor: a toy universe of short-lived stars and the heavier stars born of "
        "their clouds, full screen.\n"
        "Escape ends it; \"Refresh Data\" (Alt+R) opens the settings.\n"
        "Qt's own options (-platform NAME, -display NAME, -style NAME, ...) are taken too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this usage and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    AddQtOptions(parser);
    AddOwnOptions(parser);

    if (!parser.parse(arguments)) {
        if (std::optional<QString> fault = OptionWithoutValue(arguments)) {
            return Refused(*fault, false);
        }
        return Refused(parser.errorText(), true);
    }
    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        // Without an application object the parser cannot know the program's name.
        line.text =
            parser.helpText().replace(QLatin1String("<executable_name>"), QLatin1String("nebulor"));
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refused(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()),
            true);
    }
    if (std::optional<QString> fault = ReadSettings(parser, line.settings)) {
        return Refused(*fault, false);
    }
    if (std::optional<QString> fault = ReadTarget(parser, line)) return Refused(*fault, false);
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}

}  // namespace nebulor
