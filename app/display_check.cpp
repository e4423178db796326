/*
 * Finds a platform Qt can use before Qt starts. CheckDisplay takes the platform from the command
 * line, else from QT_QPA_PLATFORM, else builds an xcb-then-wayland list from the display variables
 * that are set, and tries each ';'-separated entry in turn. For each entry, PlatformFault first
 * checks that the plugin file exists in Qt's plugin folders. It then opens and closes an X
 * connection for xcb, or connects to the compositor's socket for wayland. The first entry without
 * a fault is returned; otherwise every fault is joined into one line.
 */
#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <cstring>

namespace nebulor {
namespace {

// The folders Qt looks for platform plugins in.
QStringList PlatformFolders() {
    QStringList folders;
    // Folders from QT_QPA_PLATFORM_PLUGIN_PATH are used as given, folders from QT_PLUGIN_PATH get
    // "/platforms" added, and Qt's built-in plugin folder comes last.
    for (const QString& path : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                   .split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << path;
    }
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << path + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// The platform names Qt's plugins answer to, from their file names:
// libqxcb.so is "xcb", libqwayland-generic.so is "wayland".
QStringList AvailablePlatforms() {
    QStringList names;
    for (const QString& folder : PlatformFolders()) {
        for (QString file : QDir(folder).entryList({QStringLiteral("libq*.so")}, QDir::Files)) {
            // This drops the four characters of "libq" and the three of ".so": "libqxcb.so" has 10
            // characters, and mid(4, 3) gives "xcb".
            file = file.mid(4, file.size() - 7);
            // "-generic" is 8 characters, so "wayland-generic" becomes "wayland".
            if (file.endsWith(QLatin1String("-generic"))) file.chop(8);
            // A plugin found in several folders is listed once.
            if (!names.contains(file)) names << file;
        }
    }
    names.sort();
    return names;
}

// Whether the plugin of one platform is there, without listing every folder: the
// list is only wanted to say what there is when it is not.
bool PlatformInstalled(const QString& name) {
    // A name with '/' would make the built path reach into another folder, and an empty one would
    // match "libq.so"; both count as not installed.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return false;
    for (const QString& folder : PlatformFolders()) {
        for (const QString& suffix : {QStringLiteral(".so"), QStringLiteral("-generic.so")}) {
            // Both file name forms are accepted, so "wayland" is found as libqwayland-generic.so.
            if (QFileInfo::exists(folder + QStringLiteral("/libq") + name + suffix)) return true;
        }
    }
    return false;
}

QString XDisplayFault(const QString& display) {
    if (display.isEmpty()) return QStringLiteral("no X display: DISPLAY is not set");
    // xcb_connect hands back a connection object even when it fails, with the error kept in it, so
    // it is checked and then disconnected in either case.
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    return failed ? QStringLiteral("cannot open X display '%1'").arg(display) : QString();
}

// The compositor's socket, as Qt's Wayland plugin finds it.
QString WaylandDisplayFault() {
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    // An absolute name is used as the socket path itself; any other name lies in XDG_RUNTIME_DIR.
    if (name.isEmpty()) name = QStringLiteral("wayland-0");
    QString path = name;
    if (!name.startsWith(QLatin1Char('/'))) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return QStringLiteral("cannot reach Wayland display '%1': XDG_RUNTIME_DIR is not set")
                .arg(name);
        }
        path = runtime + QLatin1Char('/') + name;
    }
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool reached = false;
    // The zeroed address must keep its terminating zero, so a path that does not fit sun_path with
    // room for it counts as unreachable.
    if (bytes.size() < static_cast<int>(sizeof address.sun_path)) {
        std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A connect that succeeds shows the compositor is listening; the socket is closed at once
        // either way.
        reached = fd >= 0 &&
                  ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) close(fd);
    }
    return reached ? QString() : QStringLiteral("cannot reach Wayland display '%1'").arg(name);
}

// Empty when the platform can show a window here.
QString PlatformFault(const QString& entry, const QString& display) {
    // Only the part before ':' names the plugin: "xcb:foo" checks "xcb".
    const QString name = entry.section(QLatin1Char(':'), 0, 0);
    if (!PlatformInstalled(name)) {
        return QStringLiteral("platform '%1' unknown (available: %2)")
            .arg(name, AvailablePlatforms().join(QStringLiteral(", ")));
    }
    if (name == QLatin1String("xcb")) {
        // A display named on the command line wins over DISPLAY.
        return XDisplayFault(display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display);
    }
    if (name.startsWith(QLatin1String("wayland"))) return WaylandDisplayFault();
    // Any other installed platform passes without a display check.
    return {};
}

}  // namespace

DisplayVerdict CheckDisplay(const QString& platform, const QString& display) {
    QString asked = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (asked.isEmpty()) {
        // X11 first: both windows go to exact places, which only X11 grants.
        QStringList present;
        if (!display.isEmpty() || !qEnvironmentVariable("DISPLAY").isEmpty()) {
            present << QStringLiteral("xcb");
        }
        if (!qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty())
            present << QStringLiteral("wayland");
        if (present.isEmpty()) {
            return {{}, QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set")};
        }
        // With both variables set this gives "xcb;wayland", so xcb is tried first.
        asked = present.join(QLatin1Char(';'));
    }
    QStringList faults;
    for (const QString& entry : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString fault = PlatformFault(entry, display);
        // The entry is returned whole, including any text after ':'.
        if (fault.isEmpty()) return {entry, {}};
        faults << fault;
    }
    // Empty entries are skipped, so a list like ";" yields an empty fault.
    return {{}, faults.join(QStringLiteral("; "))};
}

}  // namespace nebulor
