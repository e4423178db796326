// Real keyboard and pointer input for a headless mutter, through its remote-desktop
// interface on the session bus. The compositor delivers it as it would a person's:
// to the surface it gives the focus, and moving that focus as a click does.
#pragma once

#include <QDBusConnection>
#include <QPoint>
#include <QString>
#include <QVariantList>
#include <initializer_list>

class RemoteInput {
public:
    RemoteInput();
    ~RemoteInput();
    RemoteInput(const RemoteInput&) = delete;
    RemoteInput& operator=(const RemoteInput&) = delete;

    // Opens and starts a session; false, with error() saying why, when mutter does not.
    bool start();
    QString error() const { return error_; }

    // Presses the keys (X keysyms) in order and releases them in reverse, so that
    // {Alt_L, r} is Alt+R.
    bool keys(std::initializer_list<quint32> keysyms);
    // The pointer goes to a point of the screen: into the top left corner, where
    // mutter stops it, then on by the point's offset (remote motion has no acceleration).
    bool moveTo(QPoint point);
    // The left button.
    bool press();
    bool release();

private:
    bool call(const QString& method, const QVariantList& arguments = {});

    QDBusConnection bus_;
    QString session_;
    QString error_;
};

// The keysyms the tests press.
namespace keysym {
constexpr quint32 kShiftL = 0xffe1;
constexpr quint32 kAltL = 0xffe9;
constexpr quint32 kEscape = 0xff1b;
constexpr quint32 kR = 0x72;
constexpr quint32 kX = 0x78;
}  // namespace keysym
