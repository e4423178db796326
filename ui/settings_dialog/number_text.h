// Numbers as the settings dialog reads them from its fields and writes them back.
// Reading accepts blanks around, a sign, digits with a decimal point and an
// exponent; the point is always '.', and the system locale's decimal separator
// too. "nan", "inf", hexadecimal and empty text are not numbers, so nothing the
// user types can put a non-finite value into the model.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace nebulor {

// The number the text stands for, rounded once to the nearest double, or nothing
// when it is not a number. `localeDecimal` is accepted as a decimal point besides '.'.
// A number too large for a double is refused, so no reader ever gives an infinity; one
// too small reads as the nearest double, which may be a subnormal or zero of its sign.
std::optional<double> ReadNumber(const QString& text, QChar localeDecimal);
// The same with the system locale's decimal separator.
std::optional<double> ReadNumber(const QString& text);

// The system locale's decimal separator, which every reader accepts besides '.'.
QChar SystemDecimal();

// The text rounded to the nearest whole number, halves to even, when that lies in
// [lowest, highest].
std::optional<int> ReadWhole(const QString& text, int lowest, int highest, QChar localeDecimal);
std::optional<int> ReadWhole(const QString& text, int lowest, int highest);

// The text rounded once to the nearest single-precision value, when that is finite:
// up to half a last place above FLT_MAX still reads as FLT_MAX.
std::optional<float> ReadSingle(const QString& text, QChar localeDecimal);
std::optional<float> ReadSingle(const QString& text);

// Whole numbers in plain decimal digits.
QString WholeText(int value);
// At most 7 significant digits, trailing zeros dropped, no leading blank:
// 1.25, 0.1, 0.01, 3, 1E+10.
QString SingleText(float value);

}  // namespace nebulor
