// The command line read into the settings a run starts with: every option's value
// reaches its one setting, read as the dialog reads its field, and every value the
// dialog would refuse is refused in one line that names the option and what it
// accepts.
#include <QtTest>

#include <cstdint>
#include <functional>

#include "command_line.h"

namespace {

using nebulor::CommandLine;
using nebulor::StartSettings;

// Every member, exactly, so a value that lands in the wrong place or one place
// off shows in the message.
QString Describe(const StartSettings& s) {
    // Nine significant digits are enough to tell any two floats apart, so a setting that is off by
    // one unit in the last place still changes the text.
    const auto single = [](float v) { return QString::number(static_cast<double>(v), 'g', 9); };
    QString text = QStringLiteral("base %1, l1 %2, decay %3, magnification %4, ")
                       .arg(s.BaseInterval)
                       .arg(s.Level1Interval)
                       .arg(s.L1_DecayFactor)
                       .arg(single(s.Magnification));
    // The three switches print through arg, so on and off appear as whatever text their type
    // gives, the same way for both sides of a comparison.
    text += QStringLiteral("start at centroid %1, dynamics %2, hidden %3, attract %4, rotate %5, ")
                .arg(s.L1_Start_At_L0_CM)
                .arg(s.L0_to_L1_Dynamics)
                .arg(s.L0_Hidden)
                .arg(single(s.Attract), single(s.Rotate));
    text += QStringLiteral("laws");
    // The five laws are printed in class order A to E, so a value given to the wrong class shows
    // up as a shifted position.
    for (float law : s.Pwr0) text += QLatin1Char(' ') + single(law);
    // An unset seed prints as "no seed", which keeps it apart from an explicit seed of 0.
    text += s.Seed ? QStringLiteral(", seed %1").arg(*s.Seed) : QStringLiteral(", no seed");
    return text;
}

using Change = std::function<void(StartSettings&)>;

// Starts from the default settings and applies only the one change, so each row states just what
// its arguments should alter.
StartSettings With(const Change& change) {
    StartSettings settings;
    change(settings);
    return settings;
}

QStringList Args(std::initializer_list<const char*> arguments) {
    // The program name comes first, as it does in a real argument list, so the options under test
    // start at the second entry.
    QStringList list{QStringLiteral("nebulor")};
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return list;
}

// These are the descriptions of accepted values that each refusal must quote word for word.
const QString kInterval = QStringLiteral("a whole number from 0 to 65535");
const QString kDecay = QStringLiteral("a whole number from -32768 to 32767");
const QString kSingle = QStringLiteral("a number from -3.402823E+38 to 3.402823E+38");
const QString kSwitch = QStringLiteral("on or off");
const QString kSeed = QStringLiteral("a whole number from 0 to 18446744073709551615");
const QString kWindowId =
    QStringLiteral("a window id from 1 to 0xFFFFFFFF, in decimal or in hexadecimal after 0x");

// Example: Fault("seed", kSeed, "x") gives `--seed accepts a whole number from 0 to
// 18446744073709551615, not "x"`.
QString Fault(const char* option, const QString& accepts, const char* text) {
    return QStringLiteral("--%1 accepts %2, not \"%3\"")
        .arg(QLatin1String(option), accepts, QString::fromUtf8(text));
}

}  // namespace

// QTest data columns and QFETCH need these types to be registered with Qt's meta-type system.
Q_DECLARE_METATYPE(StartSettings)
Q_DECLARE_METATYPE(CommandLine::Target)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void valuesReachTheirSettings_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartSettings>("expected");
        // With no options at all, the settings are exactly the defaults.
        QTest::newRow("none") << Args({}) << StartSettings{};
        QTest::newRow("base-rate")
            << Args({"--base-rate", "250"}) << With([](StartSettings& s) { s.BaseInterval = 250; });
        // Fractions are rounded, not refused: 1.5 rounds to 2, and 2.5 also rounds to 2 because
        // halves go to the even neighbour.
        QTest::newRow("base-rate 1.5 reads 2")
            << Args({"--base-rate", "1.5"}) << With([](StartSettings& s) { s.BaseInterval = 2; });
        QTest::newRow("base-rate 2.5 reads 2, half to even")
            << Args({"--base-rate=2.5"}) << With([](StartSettings& s) { s.BaseInterval = 2; });
        QTest::newRow("base-rate highest")
            << Args({"--base-rate=65535"})
            << With([](StartSettings& s) { s.BaseInterval = 65535; });
        QTest::newRow("base-rate 0")
            << Args({"--base-rate", "0"}) << With([](StartSettings& s) { s.BaseInterval = 0; });
        // Spaces around the number are accepted.
        QTest::newRow("l1-rate") << Args({"--l1-rate", " 7 "})
                                 << With([](StartSettings& s) { s.Level1Interval = 7; });
        QTest::newRow("decay-factor lowest")
            << Args({"--decay-factor", "-32768"})
            << With([](StartSettings& s) { s.L1_DecayFactor = -32768; });
        QTest::newRow("decay-factor highest")
            << Args({"--decay-factor=32767"})
            << With([](StartSettings& s) { s.L1_DecayFactor = 32767; });
        // Exponent notation is read as an ordinary single-precision number.
        QTest::newRow("magnification") << Args({"--magnification", "1E-3"})
                                       << With([](StartSettings& s) { s.Magnification = 1e-3F; });
        QTest::newRow("start-l1-at-l0-center off")
            << Args({"--start-l1-at-l0-center", "off"})
            << With([](StartSettings& s) { s.L1_Start_At_L0_CM = false; });
        QTest::newRow("l0-to-l1-dynamics off")
            << Args({"--l0-to-l1-dynamics=off"})
            << With([](StartSettings& s) { s.L0_to_L1_Dynamics = false; });
        QTest::newRow("hide-l0 off")
            << Args({"--hide-l0", "off"}) << With([](StartSettings& s) { s.L0_Hidden = false; });
        // The result equals the defaults, so hidden is on by default, and a repeated option
        // replaces the earlier value.
        QTest::newRow("hide-l0 off, then on: the last wins")
            << Args({"--hide-l0", "off", "--hide-l0", "on"}) << StartSettings{};
        QTest::newRow("attract") << Args({"--attract", "-0.5"})
                                 << With([](StartSettings& s) { s.Attract = -0.5F; });
        QTest::newRow("rotate") << Args({"--rotate=3.25"})
                                << With([](StartSettings& s) { s.Rotate = 3.25F; });
        const char* const laws[] = {"--power-law-a", "--power-law-b", "--power-law-c",
                                    "--power-law-d", "--power-law-e"};
        // Each row's lambda captures its own class index by value, so every row sets a different
        // law.
        for (int c = 0; c < nebulor::kClassCount; ++c) {
            QTest::newRow(laws[c])
                << Args({laws[c], "0.25"}) << With([c](StartSettings& s) { s.Pwr0[c] = 0.25F; });
        }
        QTest::newRow("seed 0") << Args({"--seed", "0"})
                                << With([](StartSettings& s) { s.Seed = 0; });
        QTest::newRow("seed highest") << Args({"--seed=18446744073709551615"})
                                      << With([](StartSettings& s) { s.Seed = UINT64_MAX; });
        // Qt's own options, such as -platform, sit among the program's options without causing a
        // refusal or moving any setting.
        QTest::newRow("all at once, Qt's options among them")
            << Args({"-platform", "offscreen", "--base-rate", "5", "--l1-rate", "6", "--hide-l0",
                     "off", "--power-law-e", "2", "--seed", "9"})
            << With([](StartSettings& s) {
                   s.BaseInterval = 5;
                   s.Level1Interval = 6;
                   s.L0_Hidden = false;
                   s.Pwr0[nebulor::E] = 2.0F;
                   s.Seed = 9;
               });
    }

    // The settings are compared through Describe rather than member by member, so a failure prints
    // every value on both sides.
    void valuesReachTheirSettings() {
        QFETCH(QStringList, arguments);
        QFETCH(StartSettings, expected);
        const CommandLine line = nebulor::ReadCommandLine(arguments);
        QCOMPARE(line.action, CommandLine::Action::Run);
        QCOMPARE(line.text, QString());
        QCOMPARE(Describe(line.settings), Describe(expected));
        QCOMPARE(line.target, CommandLine::Target::OwnWindow);
    }

    void whereTheSceneIsDrawn_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Target>("target");
        QTest::addColumn<quint32>("windowId");
        // When no window id is given, windowId reads 0.
        QTest::newRow("own window") << Args({}) << CommandLine::Target::OwnWindow << 0U;
        QTest::newRow("root") << Args({"--root"}) << CommandLine::Target::Root << 0U;
        // A settings dialog's preview: the window id wins, wherever it stands.
        QTest::newRow("root, then a preview's window id")
            << Args({"--root", "--window-id", "7"}) << CommandLine::Target::WindowId << 7U;
        QTest::newRow("a window id, then root")
            << Args({"--window-id", "7", "--root"}) << CommandLine::Target::WindowId << 7U;
        // 0x1f reads as 31; the uppercase prefix 0X in the last row is accepted as well.
        QTest::newRow("hexadecimal id")
            << Args({"--window-id", "0x1f"}) << CommandLine::Target::WindowId << 31U;
        QTest::newRow("decimal id")
            << Args({"--window-id=31"}) << CommandLine::Target::WindowId << 31U;
        QTest::newRow("highest id")
            << Args({"--window-id", "0XFFFFFFFF"}) << CommandLine::Target::WindowId << 0xFFFFFFFFU;
    }

    // Options that choose where the scene is drawn leave every start setting at its default.
    void whereTheSceneIsDrawn() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Target, target);
        QFETCH(quint32, windowId);
        const CommandLine line = nebulor::ReadCommandLine(arguments);
        QCOMPARE(line.action, CommandLine::Action::Run);
        QCOMPARE(line.target, target);
        QCOMPARE(line.windowId, windowId);
        QCOMPARE(Describe(line.settings), Describe(StartSettings{}));
    }

    void badValuesAreRefusedInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fault");
        // 65536 is one above the highest interval.
        QTest::newRow("base-rate above")
            << Args({"--base-rate", "65536"}) << Fault("base-rate", kInterval, "65536");
        QTest::newRow("base-rate five nines")
            << Args({"--base-rate=99999"}) << Fault("base-rate", kInterval, "99999");
        // Rounding happens before the range check: 65535.5 rounds half to even, up to 65536, which
        // is then out of range.
        QTest::newRow("base-rate rounds above")
            << Args({"--base-rate", "65535.5"}) << Fault("base-rate", kInterval, "65535.5");
        QTest::newRow("l1-rate below")
            << Args({"--l1-rate", "-1"}) << Fault("l1-rate", kInterval, "-1");
        // An empty value after = counts as a bad value, not as a missing one, so it gets the
        // "accepts ... not" message.
        QTest::newRow("l1-rate empty") << Args({"--l1-rate="}) << Fault("l1-rate", kInterval, "");
        QTest::newRow("decay-factor below")
            << Args({"--decay-factor", "-32769"}) << Fault("decay-factor", kDecay, "-32769");
        QTest::newRow("decay-factor above")
            << Args({"--decay-factor", "32768"}) << Fault("decay-factor", kDecay, "32768");
        // 3.5e38 lies beyond the largest float, about 3.402823e38.
        QTest::newRow("magnification beyond single")
            << Args({"--magnification", "3.5e38"}) << Fault("magnification", kSingle, "3.5e38");
        QTest::newRow("magnification nan")
            << Args({"--magnification", "nan"}) << Fault("magnification", kSingle, "nan");
        // One line whatever the value holds: a newline or a terminal's escape is shown
        // escaped, and a quote cannot end the quoted value early.
        QTest::newRow("magnification with a newline, an escape and a quote")
            << Args({"--magnification", "1\n\x1b[2J\"2"})
            << Fault("magnification", kSingle, "1\\x0a\\x1b[2J\\\"2");
        // Infinity and NaN are refused even though they are floating-point values.
        QTest::newRow("attract inf")
            << Args({"--attract", "inf"}) << Fault("attract", kSingle, "inf");
        // Hexadecimal is accepted for window ids but not for the number settings.
        QTest::newRow("rotate hexadecimal")
            << Args({"--rotate", "0x10"}) << Fault("rotate", kSingle, "0x10");
        const char* const laws[] = {"power-law-a", "power-law-b", "power-law-c", "power-law-d",
                                    "power-law-e"};
        for (const char* law : laws) {
            // The table holds bare names for Fault, so the two dashes are added here to form the
            // argument.
            QTest::newRow(law) << Args({(QByteArray("--") + law).constData(), "1e39"})
                               << Fault(law, kSingle, "1e39");
        }
        QTest::newRow("start-l1-at-l0-center maybe")
            << Args({"--start-l1-at-l0-center", "maybe"})
            << Fault("start-l1-at-l0-center", kSwitch, "maybe");
        QTest::newRow("l0-to-l1-dynamics 1")
            << Args({"--l0-to-l1-dynamics", "1"}) << Fault("l0-to-l1-dynamics", kSwitch, "1");
        // Switch values are case-sensitive, so only lowercase on and off are accepted.
        QTest::newRow("hide-l0 ON") << Args({"--hide-l0", "ON"}) << Fault("hide-l0", kSwitch, "ON");
        QTest::newRow("seed negative") << Args({"--seed", "-1"}) << Fault("seed", kSeed, "-1");
        QTest::newRow("seed above 64 bits") << Args({"--seed", "18446744073709551616"})
                                            << Fault("seed", kSeed, "18446744073709551616");
        QTest::newRow("seed fraction") << Args({"--seed", "1.5"}) << Fault("seed", kSeed, "1.5");
        // The accepted window ids start at 1, so 0 is refused.
        QTest::newRow("window id 0")
            << Args({"--window-id", "0"}) << Fault("window-id", kWindowId, "0");
        QTest::newRow("window id bad hex")
            << Args({"--window-id", "0xZZ"}) << Fault("window-id", kWindowId, "0xZZ");
        // 0x100000000 is 2^32, one past the highest 32-bit id.
        QTest::newRow("window id above 32 bits")
            << Args({"--window-id", "0x100000000"}) << Fault("window-id", kWindowId, "0x100000000");
        QTest::newRow("window id negative")
            << Args({"--window-id", "-5"}) << Fault("window-id", kWindowId, "-5");
        // The arguments are checked in order and the first bad one is reported; the later bad seed
        // is never mentioned.
        QTest::newRow("the first bad value is named")
            << Args({"--base-rate", "5", "--hide-l0", "no", "--seed", "x"})
            << Fault("hide-l0", kSwitch, "no");
        // The first bad value is reported even when a later value falls outside its range.
        QTest::newRow("the first bad value on the line is named")
            << Args({"--seed", "x", "--base-rate", "99999"}) << Fault("seed", kSeed, "x");
        // Unlike a repeated valid value, where the last one wins, a bad value is refused even
        // though a good one follows it.
        QTest::newRow("a bad value given before a good one")
            << Args({"--l1-rate", "-5", "--l1-rate", "5"}) << Fault("l1-rate", kInterval, "-5");
        // A missing value gets its own message, "needs a value:", followed by the same description
        // of what is accepted.
        QTest::newRow("base-rate missing")
            << Args({"--base-rate"})
            << QStringLiteral("--base-rate needs a value: a whole number from 0 to 65535");
        // The option is written with a single dash, but the message still names it with two
        // dashes.
        QTest::newRow("hide-l0 missing, single dash")
            << Args({"--seed", "1", "-hide-l0"})
            << QStringLiteral("--hide-l0 needs a value: on or off");
        QTest::newRow("window-id missing")
            << Args({"--window-id"}) << QStringLiteral("--window-id needs a value: ") + kWindowId;
    }

    // Every refusal must carry its text exactly and must not add a pointer to the usage.
    void badValuesAreRefusedInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fault);
        const CommandLine line = nebulor::ReadCommandLine(arguments);
        QCOMPARE(line.action, CommandLine::Action::Refuse);
        QCOMPARE(line.text, fault);
        QVERIFY2(!line.pointToHelp, "the line says all; no pointer to the usage follows");
    }
};

// Runs the test without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
