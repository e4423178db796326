// What the program tells the desktop about itself: the platform it asks Qt for,
// its icon, and the names a screen reader reads out.
#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <cstdlib>

#include "app_icon.h"
#include "main_window/main_window.h"
#include "main_window/scene_canvas.h"
#include "platform_choice.h"
#include "settings_dialog/settings_dialog.h"

using nebulor::PlatformSurroundings;

namespace {

// Returns the Name text from Qt's accessibility interface, or a marker string when the widget has
// none, so a failed QCOMPARE shows that no interface existed instead of an empty name.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Sets or clears an environment variable for the life of the object.
class EnvironmentValue {
public:
    // Records the variable's state before changing it, then sets it to the given value, or unsets
    // it when value is null.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // Kept apart from old_ because qgetenv gives an empty array both for an unset variable and
        // for one set to empty; without it the destructor could not tell the two apart.
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    // Puts back the old value, even an empty one, if the variable was set before; otherwise unsets
    // it again.
    ~EnvironmentValue() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // Copying is deleted because each copy's destructor would restore the variable, and a copy
    // made after a later change would restore the wrong value.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so the name string must outlive the object; the callers here pass
    // string literals.
    const char* name_;
    bool had_ = false;
    QByteArray old_;
};

}  // namespace

class DesktopIdentityTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the three flags and the platform string ChoosePlatform must return; an empty
    // string means the program names no platform.
    void platformChoice_data() {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<QString>("platform");
        QTest::newRow("nothing: Qt decides") << false << false << false << "";
        QTest::newRow("X11 alone") << false << false << true << "";
        QTest::newRow("Wayland alone: Qt takes Wayland") << false << true << false << "";
        // The only row with both displays and no user choice, and the only one expecting a list:
        // X11 first, Wayland after it.
        QTest::newRow("Wayland and XWayland: X11 first") << false << true << true << "xcb;wayland";
        // These three rows show that a user's choice yields an empty string whatever displays are
        // present.
        QTest::newRow("user's choice under Wayland and X11") << true << true << true << "";
        QTest::newRow("user's choice under Wayland alone") << true << true << false << "";
        QTest::newRow("user's choice with no display") << true << false << false << "";
    }
    void platformChoice() {
        QFETCH(bool, chosen);
        QFETCH(bool, wayland);
        QFETCH(bool, x11);
        QFETCH(QString, platform);
        PlatformSurroundings around;
        around.platformChosen = chosen;
        around.waylandDisplay = wayland;
        around.x11Display = x11;
        QCOMPARE(QString::fromStdString(nebulor::ChoosePlatform(around)), platform);
    }

    // Each row sets four environment variables and an argument list, then gives the three flags
    // expected back. A null QByteArray leaves its variable unset; an empty but non-null one sets
    // it to the empty string.
    void surroundingsRead_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        const QStringList none;
        QTest::newRow("bare X11") << QByteArray() << QByteArray() << QByteArray()
                                  << QByteArray(":0") << none << false << false << true;
        QTest::newRow("Wayland session with XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1")
            << none << false << true << true;
        // XDG_SESSION_TYPE of "wayland" is enough for the Wayland flag with no WAYLAND_DISPLAY.
        QTest::newRow("session type alone names Wayland")
            << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray() << none
            << false << true << false;
        // Every variable is set, three of them to empty and the session to "x11", yet all flags
        // stay false: empty values are ignored and this session type does not count as an X11
        // display.
        QTest::newRow("empty values count as unset")
            << QByteArray("") << QByteArray("") << QByteArray("x11") << QByteArray("") << none
            << false << false << false;
        QTest::newRow("QT_QPA_PLATFORM")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray() << QByteArray(":1")
            << none << true << true << true;
        QTest::newRow("-platform argument")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray(":1")
            << QStringList{"-platform", "wayland"} << true << true << true;
        // The double-dash form is found even after other arguments.
        QTest::newRow("--platform argument")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray(":1")
            << QStringList{"-style", "fusion", "--platform", "xcb"} << true << false << true;
    }
    void surroundingsRead() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        QFETCH(QStringList, arguments);
        // Null maps to nullptr so EnvironmentValue unsets the variable; an empty non-null array
        // passes "" and sets it to empty.
        const auto orNull = [](const QByteArray& v) {
            return v.isNull() ? nullptr : v.constData();
        };
        // The guards are named locals so they last to the end of the test, restoring the four
        // variables only after ReadPlatformSurroundings has read them.
        const EnvironmentValue a("QT_QPA_PLATFORM", orNull(qpa));
        const EnvironmentValue b("WAYLAND_DISPLAY", orNull(waylandDisplay));
        const EnvironmentValue c("XDG_SESSION_TYPE", orNull(session));
        const EnvironmentValue d("DISPLAY", orNull(display));
        // Holds the argument bytes, with a program name as argv[0]; argv is filled only after
        // storage is complete, since pushing into storage may move its elements.
        std::vector<QByteArray> storage{QByteArray("nebulor")};
        for (const QString& argument : arguments) storage.push_back(argument.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& s : storage) argv.push_back(s.constData());

        const PlatformSurroundings around =
            nebulor::ReadPlatformSurroundings(static_cast<int>(argv.size()), argv.data());
        QTEST(around.platformChosen, "chosen");
        QTEST(around.waylandDisplay, "wayland");
        QTEST(around.x11Display, "x11");
    }

    void compositorPlaces_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("places");
        QTest::newRow("xcb") << "xcb" << false;
        QTest::newRow("offscreen") << "offscreen" << false;
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("wayland-egl") << "wayland-egl" << true;
        // "xwayland" holds "wayland" but not at its start, so only a name beginning with "wayland"
        // counts.
        QTest::newRow("not a prefix") << "xwayland" << false;
    }
    void compositorPlaces() {
        QFETCH(QString, platform);
        QTEST(nebulor::CompositorPlacesWindows(platform.toStdString()), "places");
    }

    // The painted icon is the installed one's picture: the night tile and the five
    // bright stars in their class colours, the corners left clear.
    void builtInIconMatchesTheInstalledPicture() {
        // Renders at 256 pixels so the fixed sample points below land on the same spots on every
        // run.
        const QImage image = nebulor::BuiltInAppIconPixmap(256).toImage();
        QCOMPARE(image.size(), QSize(256, 256));
        // The corner pixel must be fully transparent.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // rgb() drops alpha, so only the colour of the sample pixel is compared.
        QCOMPARE(image.pixelColor(128, 20).rgb(), QColor(0x1b, 0x1f, 0x3a).rgb());
        // Each sample point with its expected ARGB value; pixel() returns the alpha too, so the
        // stars must also be opaque.
        const struct {
            int x, y;
            QRgb colour;
        } stars[] = {{100, 108, 0xff3a6bff},
                     {156, 100, 0xffff0000},
                     {168, 152, 0xffffff00},
                     {120, 168, 0xffff8000},
                     {84, 148, 0xffff00ff}};
        for (const auto& star : stars) {
            QCOMPARE(image.pixel(star.x, star.y), star.colour);
        }
    }

    // Installed or not, the program has an icon, and it is the program's picture.
    void appIconIsNeverEmpty() {
        const QIcon icon = nebulor::AppIcon();
        QVERIFY(!icon.isNull());
        // The sample point is scaled by the size actually returned: at 256 pixels it is
        // (50*256/128, 54*256/128) = (100, 108), the first star's point in the test above.
        const QImage image = icon.pixmap(QSize(128, 128)).toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixel(50 * image.width() / 128, 54 * image.height() / 128),
                 QRgb(0xff3a6bff));
    }

    // A field's name says what it does, in the words its refusal message uses; its
    // description ends with the range it accepts, as that message gives it.
    void fieldsAreNamedByTheirLabels_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("range");
        // Range texts shared by the rows below; each row's description must end with its range.
        const QString interval = QStringLiteral("a whole number from 0 to 65535; 0 stops it");
        const QString single = QStringLiteral("a number from -3.402823E+38 to 3.402823E+38");
        QTest::newRow("base rate") << "txtBase_Refresh_Rate"
                                   << "Base refresh rate (ms)" << interval;
        QTest::newRow("L1 rate") << "txtL1_Refresh_Rate"
                                 << "L1 refresh rate (ms)" << interval;
        QTest::newRow("decay") << "txtL1_DecayFactor"
                               << "L1 Decay Factor"
                               << "a whole number from -32768 to 32767";
        QTest::newRow("magnification") << "txtMagnification"
                                       << "Magnification" << single;
        QTest::newRow("attract") << "txtAttract"
                                 << "Attract" << single;
        QTest::newRow("rotate") << "txtRotate"
                                << "Rotate" << single;
        QTest::newRow("set all source") << "txtPwr0All"
                                        << "Value Set All copies into every power law" << single;
        // Two rows per letter: the named field and the indexed one, k counting from 'A', so 'C'
        // gives "txtPwr0(2)", named "Unused power-law table, class C".
        for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
            QTest::addRow("class %c", letter)
                << QStringLiteral("txtPwr0%1").arg(letter)
                << QStringLiteral("The Layer 1 Power Laws, %1").arg(letter) << single;
            const int k = letter - 'A';
            QTest::addRow("table %d", k)
                << QStringLiteral("txtPwr0(%1)").arg(k)
                << QStringLiteral("Unused power-law table, class %1").arg(letter) << single;
        }
    }
    // The dialog is built on a fresh main window, which is both its first argument and its parent,
    // and the edit is found by its object name.
    void fieldsAreNamedByTheirLabels() {
        QFETCH(QString, field);
        QFETCH(QString, range);
        nebulor::frmNebulor window;
        nebulor::frmSet_Refresh_Data dialog(window, &window);
        auto* edit = dialog.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        QTEST(AccessibleName(edit), "name");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(face);
        // On failure the actual description is printed.
        QVERIFY2(face->text(QAccessible::Description).endsWith(range),
                 qPrintable(face->text(QAccessible::Description)));
    }

    // No caption moves for it: the labels read as before, the scene keeps its name
    // in full screen, where its caption goes.
    void sceneIsNamedAndDescribed() {
        nebulor::frmNebulor window;
        nebulor::SceneCanvas* scene = window.fraNebulor();
        QCOMPARE(AccessibleName(scene), QStringLiteral("The Universe"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(scene);
        QVERIFY(face);
        QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("stars")));
        // Full screen clears the visible caption, which must leave the accessible name unchanged.
        window.cmdFullScreen_Click();
        QCOMPARE(scene->caption(), QString());
        QCOMPARE(AccessibleName(scene), QStringLiteral("The Universe"));
    }
};

// QTEST_MAIN creates the application object these widget tests need before any slot runs.
QTEST_MAIN(DesktopIdentityTest)
#include "desktop_identity_test.moc"
