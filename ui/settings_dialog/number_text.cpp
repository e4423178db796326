#include "settings_dialog/number_text.h"

#include <QLocale>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace nebulor {
namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Copies the digits at `pos` into `out`; returns how many there were.
int TakeDigits(const QString& text, int& pos, QString& out) {
    int count = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        out += text[pos++];
        ++count;
    }
    return count;
}

// The text in C-locale form ("-12.5e3") if it has the accepted shape, else empty.
QString Normalise(const QString& raw, QChar localeDecimal) {
    const QString text = raw.trimmed();
    QString out;
    int pos = 0;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        out += text[pos++];
    }
    int mantissaDigits = TakeDigits(text, pos, out);
    if (pos < text.size() && (text[pos] == QLatin1Char('.') || text[pos] == localeDecimal)) {
        out += QLatin1Char('.');
        ++pos;
        mantissaDigits += TakeDigits(text, pos, out);
    }
    if (mantissaDigits == 0) return {};
    if (pos < text.size() && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        out += QLatin1Char('e');
        ++pos;
        if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
            out += text[pos++];
        }
        if (TakeDigits(text, pos, out) == 0) return {};
    }
    return pos == text.size() ? out : QString();
}

}  // namespace

std::optional<double> ReadNumber(const QString& text, QChar localeDecimal) {
    const QString normal = Normalise(text, localeDecimal);
    if (normal.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    if (ok) return value;
    // The shape was checked above, so the only way to fail is a magnitude beyond
    // double: keep its sign, and let the range checks refuse it.
    if (std::isinf(value)) return value;
    return normal.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
}

std::optional<double> ReadNumber(const QString& text) {
    return ReadNumber(text, QLocale::system().decimalPoint().at(0));
}

std::optional<int> ReadWhole(const QString& text, int lowest, int highest) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return std::nullopt;
    const double whole = std::nearbyint(*number);
    if (!(whole >= lowest && whole <= highest)) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<float> ReadSingle(const QString& text) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return std::nullopt;
    // Below FLT_MAX plus half its last place a value still rounds to FLT_MAX.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (!(std::fabs(*number) < limit)) return std::nullopt;
    if (*number > FLT_MAX) return FLT_MAX;
    if (*number < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(*number);
}

QString WholeText(int value) {
    return QString::number(value);
}

QString SingleText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::general, 7);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    return text.replace(QLatin1Char('e'), QLatin1Char('E'));
}

}  // namespace nebulor
