/*
 * Parses a window id written in decimal or as "0x" and hex digits, and turns the
 * XSCREENSAVER_WINDOW value into the window to draw on or a message saying why it names none.
 */
#include "screensaver/window_id_text.h"

#include <limits>

namespace nebulor {

std::optional<std::uint32_t> ReadWindowId(const QString& text) {
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString digits = hex ? text.mid(2) : text;
    // toULongLong alone would take blanks, a sign and an octal "0" prefix.
    for (const QChar c : digits) {
        // isDigit also accepts non-ASCII digits; the code below 128 keeps only 0-9.
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool hexLetter = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !(hex && hexLetter)) return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    // Empty digits, as in "0x", fail toULongLong; "0x1F" gives 31.
    if (!ok || value == 0 || value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

RootTarget ReadRootTarget(const char* environment) {
    // An unset variable yields no window and no fault, which means the root window.
    if (environment == nullptr) return {};
    const QString text = QString::fromLocal8Bit(environment);
    if (const auto id = ReadWindowId(text)) return {id, {}};
    return {std::nullopt,
            QStringLiteral("XSCREENSAVER_WINDOW holds no window id: \"%1\"").arg(text)};
}

}  // namespace nebulor
