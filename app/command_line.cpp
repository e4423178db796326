#include "command_line.h"

#include <QCommandLineParser>
#include <QHash>

#include "screensaver/window_id_text.h"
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
         Usage(QStringLiteral("Makes the run repeatable: every base tick seeds the random "
                              "source from N and the ticks so far, so the same options give "
                              "the same frames, tick by tick"),
               SeedAccepts(), QStringLiteral("none: every base tick seeds it from the clock")),
         QStringLiteral("N")});
    parser.addOption({kRoot, QStringLiteral("Draws the scene alone, as a screensaver does: on "
                                            "the window in XSCREENSAVER_WINDOW, else on the "
                                            "root window.")});
    parser.addOption({kWindowId,
                      Usage(QStringLiteral("Draws the scene alone on the window with this id, as a "
                                           "settings dialog's preview does; it wins over --root"),
                            kWindowIdAccepts, QStringLiteral("the program's own window")),
                      QStringLiteral("ID")});
}

// Every value option, as the parser knows it.
QStringList ValueOptions() {
    QStringList names = {kSeed, kWindowId};
    for (const Setting& setting : SettingTable()) names << setting.option;
    return names;
}

const Setting* SettingOf(const QString& option) {
    for (const Setting& setting : SettingTable()) {
        if (setting.option == option) return &setting;
    }
    return nullptr;
}

QString AcceptsOf(const QString& option) {
    if (option == kSeed) return SeedAccepts();
    if (option == kWindowId) return kWindowIdAccepts;
    const Setting* setting = SettingOf(option);
    return setting != nullptr ? AcceptsText(setting->kind) : QString();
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

// A value as the user typed it, but on one line and unmistakable: control
// characters (a newline, an escape sequence for the terminal) are shown escaped.
QString Quoted(const QString& text, QChar quote = QLatin1Char('"')) {
    QString quoted = quote;
    for (const QChar ch : text) {
        if (ch == quote || ch == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
            quoted += ch;
        } else if (ch.category() == QChar::Other_Control) {
            quoted += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            quoted += ch;
        }
    }
    return quoted + quote;
}

QString ValueFault(const QString& option, const QString& text) {
    return QStringLiteral("--%1 accepts %2, not %3").arg(option, AcceptsOf(option), Quoted(text));
}

// One option's value, read as the dialog reads a field of its kind.
std::optional<QString> ReadValue(const QString& option, const QString& text, CommandLine& line) {
    if (const Setting* setting = SettingOf(option)) {
        const std::optional<double> value = ReadSettingText(setting->kind, text);
        if (!value) return ValueFault(option, text);
        setting->store(line.settings, *value);
    } else if (option == kSeed) {
        const std::optional<std::uint64_t> seed = ReadSeed(text);
        if (!seed) return ValueFault(option, text);
        line.settings.Seed = seed;
    } else if (option == kWindowId) {
        const std::optional<std::uint32_t> id = ReadWindowId(text);
        if (!id) return ValueFault(option, text);
        line.target = CommandLine::Target::WindowId;
        line.windowId = *id;
    }
    return std::nullopt;
}

// The options in the order given, so the first bad value is the one named; of an
// option given twice, the last stands.
std::optional<QString> ReadOptions(const QCommandLineParser& parser, CommandLine& line) {
    // A screensaver's settings dialog shows its preview by adding --window-id to the
    // command it runs full screen with --root: the window named is the one to draw on.
    if (parser.isSet(kRoot) && !parser.isSet(kWindowId)) line.target = CommandLine::Target::Root;
    const QStringList valueOptions = ValueOptions();
    QHash<QString, int> taken;
    for (const QString& option : parser.optionNames()) {
        if (!valueOptions.contains(option)) continue;
        const QString text = parser.values(option).at(taken[option]++);
        if (std::optional<QString> fault = ReadValue(option, text, line)) return fault;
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
        return Refused(QStringLiteral("Unexpected argument %1.")
                           .arg(Quoted(parser.positionalArguments().first(), QLatin1Char('\''))),
                       true);
    }
    if (std::optional<QString> fault = ReadOptions(parser, line)) return Refused(*fault, false);
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}

}  // namespace nebulor
