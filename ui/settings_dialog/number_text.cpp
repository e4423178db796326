#include "settings_dialog/number_text.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace nebulor {
namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsSign(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// The text in C-locale form ("-12.5e3"), and whether the number, if it is too far from
// 1 for the target type, lies above its range (true) or below it (false).
struct CText {
    std::string text;
    bool large = false;
};

// A run of digits; `digits` counts them, `leadingZeros` the zeros before the first other.
struct DigitRun {
    qsizetype digits = 0;
    qsizetype leadingZeros = 0;
};

DigitRun TakeDigits(const QString& text, qsizetype& pos, std::string& out) {
    DigitRun run;
    while (pos < text.size() && IsDigit(text[pos])) {
        const char digit = text[pos++].toLatin1();
        if (digit == '0' && run.leadingZeros == run.digits) ++run.leadingZeros;
        out += digit;
        ++run.digits;
    }
    return run;
}

// The exponent's digits, read saturating: beyond a billion the number is out of range
// whatever the mantissa, and it must not overflow.
long long TakeExponent(const QString& text, qsizetype& pos, std::string& out, bool& ok) {
    bool negative = false;
    if (pos < text.size() && IsSign(text[pos])) {
        negative = text[pos] == QLatin1Char('-');
        out += text[pos++].toLatin1();
    }
    const qsizetype start = pos;
    long long value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (value < 1'000'000'000LL) value = value * 10 + text[pos].digitValue();
        out += text[pos++].toLatin1();
    }
    ok = pos > start;
    return negative ? -value : value;
}

// Optional sign, digits with an optional point, optional exponent, nothing else but
// blanks around; nothing when the text has another shape.
std::optional<CText> Normalise(const QString& raw, QChar localeDecimal) {
    const QString text = raw.trimmed();
    CText c;
    qsizetype pos = 0;
    // from_chars takes a minus sign only.
    if (pos < text.size() && IsSign(text[pos])) {
        if (text[pos] == QLatin1Char('-')) c.text += '-';
        ++pos;
    }
    const DigitRun whole = TakeDigits(text, pos, c.text);
    DigitRun fraction;
    if (pos < text.size() && (text[pos] == QLatin1Char('.') || text[pos] == localeDecimal)) {
        c.text += '.';
        ++pos;
        fraction = TakeDigits(text, pos, c.text);
    }
    if (whole.digits + fraction.digits == 0) return std::nullopt;
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        c.text += 'e';
        ++pos;
        bool ok = false;
        exponent = TakeExponent(text, pos, c.text, ok);
        if (!ok) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    // The power of ten of the first significant digit: at or above 0 the number is at
    // least 1, so a value out of range overflowed; below, it underflowed.
    const long long lead = whole.digits > whole.leadingZeros ? whole.digits - whole.leadingZeros - 1
                                                             : -(fraction.leadingZeros + 1LL);
    c.large = lead + exponent >= 0;
    return c;
}

// The nearest value of T, rounded once from the text. A number below T's range reads
// as zero of its sign (or as the nearest subnormal, which from_chars gives itself);
// one above it is not a value the program can hold.
template <typename T>
std::optional<T> Read(const QString& text, QChar localeDecimal) {
    const std::optional<CText> c = Normalise(text, localeDecimal);
    if (!c) return std::nullopt;
    const char* first = c->text.data();
    const char* last = first + c->text.size();
    T value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last) return std::nullopt;
    if (error == std::errc()) return value;
    if (error != std::errc::result_out_of_range || c->large) return std::nullopt;
    return c->text.front() == '-' ? -T(0) : T(0);
}

}  // namespace

std::optional<double> ReadNumber(const QString& text, QChar localeDecimal) {
    return Read<double>(text, localeDecimal);
}

std::optional<double> ReadNumber(const QString& text) {
    return ReadNumber(text, SystemDecimal());
}

QChar SystemDecimal() {
    return QLocale::system().decimalPoint().at(0);
}

std::optional<int> ReadWhole(const QString& text, int lowest, int highest, QChar localeDecimal) {
    const std::optional<double> number = ReadNumber(text, localeDecimal);
    if (!number) return std::nullopt;
    const double whole = std::nearbyint(*number);
    if (!(whole >= lowest && whole <= highest)) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> ReadWhole(const QString& text, int lowest, int highest) {
    return ReadWhole(text, lowest, highest, SystemDecimal());
}

std::optional<float> ReadSingle(const QString& text, QChar localeDecimal) {
    return Read<float>(text, localeDecimal);
}

std::optional<float> ReadSingle(const QString& text) {
    return ReadSingle(text, SystemDecimal());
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
