/*
 * Sends keyboard and pointer input to mutter's remote-desktop service over the session bus.
 * start() calls CreateSession on the service's root object and keeps the session path it returns.
 * Every later request is a method of the Session interface on that path, sent through call(),
 * which records the failing method and its D-Bus error in error_. The input methods address that
 * path, so they need start() to have succeeded first.
 */
#include "remote_input.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
// Far beyond any screen: the pointer ends in the top left corner whatever its start.
constexpr double kToCorner = -100000.0;
// The left button's evdev code.
constexpr int kButtonLeft = 0x110;

}  // namespace

RemoteInput::RemoteInput() : bus_(QDBusConnection::sessionBus()) {}

RemoteInput::~RemoteInput() {
    // Stop is sent only when CreateSession returned a path, and its result is not checked here.
    if (!session_.isEmpty()) call(QStringLiteral("Stop"));
}

bool RemoteInput::start() {
    if (!bus_.isConnected()) {
        error_ = QStringLiteral("no session bus: ") + bus_.lastError().message();
        return false;
    }
    const QDBusMessage reply = bus_.call(
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kService, QStringLiteral("CreateSession")));
    // An error reply, or a reply with no arguments, leaves session_ empty, so the destructor sends
    // no Stop.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error_ = QStringLiteral("CreateSession: ") + reply.errorMessage();
        return false;
    }
    session_ = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    // mutter makes its virtual devices with their first event: a key nobody sees and
    // a move give clients their keyboard and pointer before a test's first real input.
    return call(QStringLiteral("Start")) && keys({keysym::kShiftL}) && moveTo(QPoint(0, 0));
}

bool RemoteInput::keys(std::initializer_list<quint32> keysyms) {
    const QString method = QStringLiteral("NotifyKeyboardKeysym");
    // Each key goes out with true as pressed; the loop below sends false to release it.
    for (const quint32 k : keysyms) {
        if (!call(method, {k, true})) return false;
    }
    for (auto k = std::rbegin(keysyms); k != std::rend(keysyms); ++k) {
        if (!call(method, {*k, false})) return false;
    }
    return true;
}

bool RemoteInput::moveTo(QPoint point) {
    const QString method = QStringLiteral("NotifyPointerMotionRelative");
    // For QPoint(1900, 20): the first move pins the pointer at (0, 0), and the second ends it at
    // (1900, 20).
    return call(method, {kToCorner, kToCorner}) &&
           call(method, {double(point.x()), double(point.y())});
}

bool RemoteInput::press() {
    return call(QStringLiteral("NotifyPointerButton"), {kButtonLeft, true});
}

bool RemoteInput::release() {
    return call(QStringLiteral("NotifyPointerButton"), {kButtonLeft, false});
}

bool RemoteInput::call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, session_, kSessionInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus_.call(message);
    // Anything but a method reply, such as an error or no answer, counts as failure.
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    error_ = method + QStringLiteral(": ") + reply.errorMessage();
    return false;
}
