// The number-text readers and writers against the C library, for any text:
// what the readers accept and the value they give agree with strtod and strtof on
// the accepted grammar, no reader gives a non-finite value, whole numbers stay in
// their range, and the text the program writes reads back to the value it shows.
#include <locale.h>
#include <QString>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz_bytes.h"
#include "settings_dialog/number_text.h"

namespace {

using nebulor::fuzz::FuzzBytes;

// Decimal separators of real locales besides the point: comma, the Arabic separator
// and the middle dot; none of them is a digit, sign, 'e' or a blank.
const QChar kDecimals[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B), QChar(0x00B7)};

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The text with the locale separator turned into a point, when every character is
// one the grammar can use; the C library then decides what is a number.
std::optional<std::string> CForm(const QString& text, QChar decimal) {
    std::string out;
    for (const QChar ch : text.trimmed()) {
        if (ch == decimal) {
            out += '.';
        } else if (ch.unicode() < 128 && ch.unicode() != 0 &&
                   std::strchr("0123456789+-.eE", ch.toLatin1()) != nullptr) {
            out += ch.toLatin1();
        } else {
            return std::nullopt;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// strtod or strtof in the C locale, when it takes the whole text.
template <typename T>
std::optional<T> CRead(const std::optional<std::string>& form) {
    if (!form) return std::nullopt;
    char* end = nullptr;
    const char* begin = form->c_str();
    T value;
    if constexpr (sizeof(T) == sizeof(float)) {
        value = strtof_l(begin, &end, CLocale());
    } else {
        value = strtod_l(begin, &end, CLocale());
    }
    if (end != begin + form->size()) return std::nullopt;
    return value;
}

template <typename T>
bool Same(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A reader's answer against the C library's: refused exactly when the C library
// does not take the text or gives an infinity; otherwise the same bits.
template <typename T>
void Agree(const std::optional<T>& got, const std::optional<T>& expected, const char* what) {
    FUZZ_CHECK(!got || std::isfinite(*got), what);
    const bool accepted = expected && std::isfinite(*expected);
    FUZZ_CHECK(got.has_value() == accepted, what);
    if (accepted) FUZZ_CHECK(Same(*got, *expected), what);
}

void CheckWhole(const QString& text, QChar decimal, const std::optional<double>& c, int lowest,
                int highest) {
    const std::optional<int> got = nebulor::ReadWhole(text, lowest, highest, decimal);
    std::optional<int> expected;
    if (c && std::isfinite(*c)) {
        const double whole = std::nearbyint(*c);
        if (whole >= lowest && whole <= highest) expected = static_cast<int>(whole);
    }
    FUZZ_CHECK(got == expected, "ReadWhole disagrees with strtod and nearbyint");
    if (got) FUZZ_CHECK(*got >= lowest && *got <= highest, "ReadWhole out of range");
}

void CheckReaders(const QString& text, QChar decimal, int lowest, int highest) {
    const std::optional<std::string> form = CForm(text, decimal);
    const std::optional<double> cDouble = CRead<double>(form);
    Agree(nebulor::ReadNumber(text, decimal), cDouble, "ReadNumber disagrees with strtod");
    Agree(nebulor::ReadSingle(text, decimal), CRead<float>(form),
          "ReadSingle disagrees with strtof");
    CheckWhole(text, decimal, cDouble, 0, 65535);
    CheckWhole(text, decimal, cDouble, INT16_MIN, INT16_MAX);
    if (lowest <= highest) CheckWhole(text, decimal, cDouble, lowest, highest);
}

void CheckWriters(float single, int whole, QChar decimal) {
    const QString wholeText = nebulor::WholeText(whole);
    FUZZ_CHECK(nebulor::ReadWhole(wholeText, INT_MIN, INT_MAX, decimal) == whole,
               "WholeText does not read back");
    if (!std::isfinite(single)) return;  // the program never holds one
    const QString text = nebulor::SingleText(single);
    FUZZ_CHECK(!text.isEmpty() && text == text.trimmed(), "SingleText has blanks");
    CheckReaders(text, decimal, INT_MIN, INT_MAX);
    // Reading what is shown and showing it again gives the same text: the value read
    // back is at least as close to the text as the value that was written.
    const std::optional<float> back = nebulor::ReadSingle(text, decimal);
    FUZZ_CHECK(back.has_value(), "SingleText does not read back");
    FUZZ_CHECK(nebulor::SingleText(*back) == text, "SingleText does not read back to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    const auto choice = bytes.Front<std::uint8_t>();
    const QChar decimal = kDecimals[choice % std::size(kDecimals)];
    if (choice & 0x80U) {
        const auto single = bytes.Front<float>();
        const auto whole = bytes.Front<int>();
        CheckWriters(single, whole, decimal);
        return 0;
    }
    const auto lowest = bytes.Front<int>();
    const auto highest = bytes.Front<int>();
    // What remains is the text, as UTF-8 so any character can appear.
    const std::string rest = [&bytes] {
        std::string s;
        while (!bytes.Empty()) s += static_cast<char>(bytes.Front<std::uint8_t>());
        return s;
    }();
    CheckReaders(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())), decimal,
                 lowest, highest);
    return 0;
}
