// The settings dialog's building blocks on their own: reading and writing the
// numbers in its fields, where it goes on the screen, the delivered-rate meter
// behind the rate labels, and the text box that never cuts a value short.
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "main_window/tick_rate_meter.h"
#include "settings_dialog/field_edit.h"
#include "settings_dialog/number_text.h"
#include "settings_dialog/settings_dialog_layout.h"
#include "twips.h"
#include "twips_rect_printing.h"

namespace {

using nebulor::TwipsRect;

// QCOMPARE on floating point is fuzzy; a conversion that lands one place off
// must fail, so these compare exactly and print enough digits to see why.
QString Exactly(double value) {
    // Seventeen significant digits are enough to tell any two doubles apart, so two values that
    // differ only in the last bit still print differently.
    return QString::number(value, 'g', 17);
}

// Floats are passed here too; each one widens to a double exactly, so the printed digits are the
// float's own value.
QString Mismatch(double got, double expected) {
    return QStringLiteral("got %1, expected %2").arg(Exactly(got), Exactly(expected));
}

// Both ends are included whenever step divides the span. For example, Every(100, 3000, 100) gives
// the 30 times 100, 200, …, 3000. Step must be positive for the loop to end.
QList<qint64> Every(qint64 first, qint64 last, qint64 step) {
    QList<qint64> times;
    for (qint64 t = first; t <= last; t += step) times.append(t);
    return times;
}

// Firings are recorded in list order into a fresh meter. The rows below always list them in
// ascending time.
nebulor::TickRateMeter MeterWith(const QList<qint64>& firings) {
    nebulor::TickRateMeter meter;
    for (const qint64 t : firings) meter.record(t);
    return meter;
}

}  // namespace

// Most checks are data-driven: each name_data slot adds columns and rows, QtTest runs the matching
// slot once per row, and QFETCH reads each column by its name and type.
class SettingsUnitsTest : public QObject {
    Q_OBJECT

private slots:
    // --- Reading numbers -------------------------------------------------------

    void readNumberAccepts_data() {
        // The locale's decimal separator is passed separately, so one reader can be checked under
        // both a point and a comma locale.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("localeDecimal");
        QTest::addColumn<double>("value");
        const QChar point('.');
        const QChar comma(',');
        QTest::newRow("plain") << "5" << point << 5.0;
        QTest::newRow("blanks around") << "  5  " << point << 5.0;
        QTest::newRow("plus sign") << "+5" << point << 5.0;
        QTest::newRow("minus sign, blanks") << " -5 " << point << -5.0;
        QTest::newRow("no digits before the point") << ".5" << point << 0.5;
        QTest::newRow("no digits after the point") << "5." << point << 5.0;
        QTest::newRow("exponent") << "1e3" << point << 1000.0;
        QTest::newRow("capital E, negative exponent") << "1E-3" << point << 0.001;
        QTest::newRow("fraction, signed exponent") << "2.5e+2" << point << 250.0;
        QTest::newRow("negative with exponent") << "-.25E1" << point << -2.5;
        QTest::newRow("locale comma") << "1,5" << comma << 1.5;
        QTest::newRow("point still works beside a comma locale") << "1.5" << comma << 1.5;
        QTest::newRow("locale comma with exponent") << "-2,5e2" << comma << -250.0;
        // Below double's range: the nearest double, a subnormal or zero of its sign.
        QTest::newRow("below the range: zero") << "1e-400" << point << 0.0;
        // The expected value is negative zero. It equals 0.0 under ==, so only the signbit check
        // in readNumberAccepts can tell it apart.
        QTest::newRow("below the range: negative zero") << "-1e-400" << point << -0.0;
        // The least subnormal is about 4.94e-324, so half of it is about 2.47e-324. 2.4e-324 lies
        // below that half and 2.5e-324 above it, which puts the two rows on either side of the
        // rounding point.
        QTest::newRow("under half the least subnormal: zero") << "2.4e-324" << point << 0.0;
        QTest::newRow("over half the least subnormal: it")
            << "2.5e-324" << point << std::numeric_limits<double>::denorm_min();
        QTest::newRow("subnormal") << "1e-310" << point << 1e-310;
        // The exponent's digits are more than a 32-bit int can hold, yet the row still expects
        // plain underflow to zero.
        QTest::newRow("exponent beyond any int") << "0.1e-9999999999" << point << 0.0;
        // A zero mantissa stays zero however large its exponent, so this is not refused as an
        // overflow.
        QTest::newRow("zero with a huge exponent") << "0e99999999999" << point << 0.0;
    }
    void readNumberAccepts() {
        QFETCH(QString, text);
        QFETCH(QChar, localeDecimal);
        QFETCH(double, value);
        // An empty optional means the text was refused. A value means it was read.
        const std::optional<double> got = nebulor::ReadNumber(text, localeDecimal);
        QVERIFY2(got.has_value(), qPrintable(QStringLiteral("refused \"%1\"").arg(text)));
        // Exact == is used instead of QCOMPARE, whose fuzzy match would let a one-place error
        // pass.
        QVERIFY2(*got == value, qPrintable(Mismatch(*got, value)));
        // The sign check catches the -1e-400 row, where -0.0 == 0.0 would otherwise hide a lost
        // sign.
        QCOMPARE(std::signbit(*got), std::signbit(value));
    }

    void readNumberRefuses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("localeDecimal");
        const QChar point('.');
        QTest::newRow("empty") << "" << point;
        QTest::newRow("blanks only") << "  " << point;
        QTest::newRow("sign only") << "-" << point;
        QTest::newRow("point only") << "." << point;
        QTest::newRow("sign and point") << "+." << point;
        // Textual special values are refused, whatever their spelling, in these three rows.
        QTest::newRow("nan") << "nan" << point;
        QTest::newRow("inf") << "inf" << point;
        QTest::newRow("Infinity") << "Infinity" << point;
        QTest::newRow("hexadecimal") << "0x10" << point;
        QTest::newRow("exponent without digits") << "1e" << point;
        QTest::newRow("exponent sign without digits") << "1e+" << point;
        QTest::newRow("exponent without mantissa") << "e3" << point;
        QTest::newRow("fractional exponent") << "1e1.5" << point;
        QTest::newRow("two signs") << "--1" << point;
        QTest::newRow("blank inside") << "1 2" << point;
        QTest::newRow("two points") << "1.2.3" << point;
        // The reverse case is not symmetrical: a comma locale still takes a point (see the accept
        // rows), but a point locale does not take a comma.
        QTest::newRow("comma when the locale uses a point") << "1,5" << point;
        QTest::newRow("trailing letters") << "12abc" << point;
        // An infinity is no number the program can hold.
        QTest::newRow("above the range") << "1e999" << point;
        QTest::newRow("below minus the range") << "-1e999" << point;
        // A tiny mantissa does not save this one. The huge exponent still carries it past the
        // largest double.
        QTest::newRow("above the range, many digits") << "0.0001e99999999999" << point;
    }
    void readNumberRefuses() {
        QFETCH(QString, text);
        QFETCH(QChar, localeDecimal);
        const std::optional<double> got = nebulor::ReadNumber(text, localeDecimal);
        // When a refused text was read anyway, the failure message shows the value it became.
        QVERIFY2(!got.has_value(),
                 qPrintable(QStringLiteral("read as %1").arg(got ? Exactly(*got) : QString())));
    }

    // --- Whole numbers ---------------------------------------------------------

    void readWhole_data() {
        QTest::addColumn<QString>("text");
        // lowest and highest bound the result inclusively.
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        // A timer interval and a 16-bit decay factor.
        const int i0 = 0, i1 = 65535, s0 = -32768, s1 = 32767;
        // Halves round to the even neighbour: 2.5 goes to 2 and 3.5 goes to 4.
        QTest::newRow("half down to even") << "2.5" << i0 << i1 << true << 2;
        QTest::newRow("half up to even") << "3.5" << i0 << i1 << true << 4;
        QTest::newRow("negative half to even") << "-2.5" << s0 << s1 << true << -2;
        QTest::newRow("1.5 to 2") << "1.5" << i0 << i1 << true << 2;
        QTest::newRow("exponent") << "1.5e1" << i0 << i1 << true << 15;
        // The range is checked on the rounded value, not the text.
        QTest::newRow("-0.4 rounds into range") << "-0.4" << i0 << i1 << true << 0;
        // -0.5 rounds to zero, which lies inside [0, 65535], so it is accepted as 0.
        QTest::newRow("-0.5 rounds to even zero") << "-0.5" << i0 << i1 << true << 0;
        QTest::newRow("top of interval range") << "65535" << i0 << i1 << true << 65535;
        QTest::newRow("65535.4 rounds into range") << "65535.4" << i0 << i1 << true << 65535;
        // 65535.5 ties between 65535 and 65536, and the even one, 65536, is above highest, so the
        // text is refused.
        QTest::newRow("65535.5 rounds to 65536") << "65535.5" << i0 << i1 << false << 0;
        QTest::newRow("below zero") << "-1" << i0 << i1 << false << 0;
        // -32768.5 lies between -32769 and -32768. The even one, -32768, is the lowest allowed
        // value. -32768.6 is not a tie and goes to -32769, one below the range.
        QTest::newRow("-32768.5 rounds to even -32768") << "-32768.5" << s0 << s1 << true << -32768;
        QTest::newRow("-32768.6 rounds out of range") << "-32768.6" << s0 << s1 << false << 0;
        QTest::newRow("32767.4 rounds into range") << "32767.4" << s0 << s1 << true << 32767;
        QTest::newRow("32767.5 rounds to 32768") << "32767.5" << s0 << s1 << false << 0;
        QTest::newRow("not a number") << "abc" << i0 << i1 << false << 0;
        QTest::newRow("empty") << "" << i0 << i1 << false << 0;
        QTest::newRow("nan") << "nan" << s0 << s1 << false << 0;
        // Text that reads as an infinity is refused before any rounding or range check.
        QTest::newRow("too large for a double") << "1e999" << i0 << i1 << false << 0;
        QTest::newRow("too small for a double") << "-1e999" << s0 << s1 << false << 0;
        QTest::newRow("below double's range reads as 0") << "1e-400" << i0 << i1 << true << 0;
        // This reads as negative zero, which rounds to 0 and passes the lowest bound of 0.
        QTest::newRow("negative, below double's range") << "-2.4e-324" << i0 << i1 << true << 0;
    }
    void readWhole() {
        QFETCH(QString, text);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        const std::optional<int> got = nebulor::ReadWhole(text, lowest, highest);
        QCOMPARE(got.has_value(), accepted);
        // The value column is only checked on accepted rows. Refused rows carry a 0 that is never
        // compared.
        if (accepted) QCOMPARE(*got, value);
    }

    // --- Single precision ------------------------------------------------------

    void readSingle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("value");
        // 0.1F is the float nearest to 0.1, not the float nearest to the double 0.1, though here
        // the two agree.
        QTest::newRow("0.1 to the nearest float") << "0.1" << true << 0.1F;
        QTest::newRow("negative") << "-2.25" << true << -2.25F;
        // 2^24 + 1 lies halfway between two floats: the even one wins.
        QTest::newRow("tie to even, down") << "16777217" << true << 16777216.0F;
        // Floats near 2^24 are 2 apart. 16777219 lies halfway between 16777218, whose last
        // mantissa bit is 1, and 16777220, whose last bit is 0, so it goes up.
        QTest::newRow("tie to even, up") << "16777219" << true << 16777220.0F;
        // This decimal is exactly FLT_MAX's value printed to 17 digits, so it names FLT_MAX with
        // no rounding.
        QTest::newRow("FLT_MAX itself") << "3.4028234663852886e38" << true << FLT_MAX;
        // Up to half a last place above FLT_MAX (2^103) still rounds down to it.
        QTest::newRow("above FLT_MAX, rounds to it") << "3.4028235e38" << true << FLT_MAX;
        QTest::newRow("below -FLT_MAX, rounds to it") << "-3.4028235e38" << true << -FLT_MAX;
        QTest::newRow("last double below FLT_MAX + 2^103")
            << "3.4028235677973362e38" << true << FLT_MAX;
        // Read straight to single precision, not through a double: the decimal just
        // below FLT_MAX + 2^103 still rounds to FLT_MAX, though the nearest double to
        // it is FLT_MAX + 2^103 itself.
        QTest::newRow("just below FLT_MAX + 2^103")
            << "340282356779733661637539395458142568447" << true << FLT_MAX;
        QTest::newRow("shortest decimal just below FLT_MAX + 2^103")
            << "3.4028235677973366e38" << true << FLT_MAX;
        // FLT_MAX's mantissa is all ones, which makes it odd. At this exact tie, rounding to even
        // goes up to 2^128, which no float can hold, so the text is refused.
        QTest::newRow("exactly FLT_MAX + 2^103 overflows")
            << "340282356779733661637539395458142568448" << false << 0.0F;
        QTest::newRow("3.4028236e38 overflows") << "3.4028236e38" << false << 0.0F;
        QTest::newRow("1e39") << "1e39" << false << 0.0F;
        QTest::newRow("-1e39") << "-1e39" << false << 0.0F;
        QTest::newRow("too large for a double") << "1e999" << false << 0.0F;
        // 1e-50 is under half of the least float subnormal, about 1.4e-45, so it becomes zero and
        // keeps its sign in the next row.
        QTest::newRow("underflows to zero") << "1e-50" << true << 0.0F;
        QTest::newRow("underflows to negative zero") << "-1e-50" << true << -0.0F;
        QTest::newRow("below double's range") << "1e-400" << true << 0.0F;
        // 1e-45 lies within rounding distance of the least float subnormal, about 1.401e-45, so it
        // reads as that value.
        QTest::newRow("least subnormal")
            << "1e-45" << true << std::numeric_limits<float>::denorm_min();
        // 1 + 2^-24 + a little: through a double it would be 1 + 2^-24 exactly, a tie
        // that goes to 1; the text lies above the tie, so the answer is 1 + 2^-23.
        QTest::newRow("rounded once, not twice")
            << "1.0000000596046447753906250001" << true << 0x1.000002p0F;
        QTest::newRow("the tie itself goes to even")
            << "1.000000059604644775390625" << true << 1.0F;
        // The comma works here because readSingle passes ',' as the locale separator for every
        // row.
        QTest::newRow("locale separator accepted") << "-0,5" << true << -0.5F;
        QTest::newRow("not a number") << "1.5x" << false << 0.0F;
        QTest::newRow("empty") << "" << false << 0.0F;
    }
    void readSingle() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(float, value);
        // The comma locale is fixed for all rows. The rows written with a point pass as well,
        // since the point is still accepted beside a comma locale.
        const std::optional<float> got = nebulor::ReadSingle(text, QChar(','));
        QCOMPARE(got.has_value(), accepted);
        if (!accepted) return;
        QVERIFY2(*got == value, qPrintable(Mismatch(*got, value)));
        QCOMPARE(std::signbit(*got), std::signbit(value));
    }

    void singleText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // A value with more than 7 significant digits cannot come back unchanged.
        QTest::addColumn<bool>("readsBack");
        QTest::newRow("1.25") << 1.25F << "1.25" << true;
        QTest::newRow("0.1") << 0.1F << "0.1" << true;
        QTest::newRow("0.01") << 0.01F << "0.01" << true;
        QTest::newRow("whole") << 3.0F << "3" << true;
        QTest::newRow("zero") << 0.0F << "0" << true;
        QTest::newRow("negative") << -0.5F << "-0.5" << true;
        // The text form uses at most 7 significant digits. Values that fit in them are written
        // plainly down to 0.0001; larger or smaller values take an E with a sign and at least two
        // exponent digits, as in 1E-05.
        QTest::newRow("7 digits, no exponent") << 1234567.0F << "1234567" << true;
        QTest::newRow("7 digits after the point") << 123.4567F << "123.4567" << true;
        QTest::newRow("0.0001 still without exponent") << 0.0001F << "0.0001" << true;
        // 12345678 has eight digits. Cut to seven, it becomes 1.234568E+07, which reads back as
        // 12345680, so readsBack is false.
        QTest::newRow("8 digits take an exponent") << 12345678.0F << "1.234568E+07" << false;
        QTest::newRow("large") << 1e10F << "1E+10" << true;
        QTest::newRow("small") << 1e-5F << "1E-05" << true;
        // FLT_MAX shortened to 3.402823E+38 reads back as a smaller float, so no round trip is
        // claimed.
        QTest::newRow("FLT_MAX") << FLT_MAX << "3.402823E+38" << false;
    }
    void singleText() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QFETCH(bool, readsBack);
        QCOMPARE(nebulor::SingleText(value), text);
        if (readsBack) {
            // The round trip reads the text that SingleText just wrote, so a change to either
            // function shows up here.
            const std::optional<float> back = nebulor::ReadSingle(nebulor::SingleText(value));
            QVERIFY(back.has_value());
            QVERIFY2(*back == value, qPrintable(Mismatch(*back, value)));
        }
    }

    void wholeText() {
        // These are the two ends of the signed and unsigned 16-bit ranges used in readWhole, plus
        // zero.
        QCOMPARE(nebulor::WholeText(-32768), QStringLiteral("-32768"));
        QCOMPARE(nebulor::WholeText(0), QStringLiteral("0"));
        QCOMPARE(nebulor::WholeText(65535), QStringLiteral("65535"));
    }

    // --- Dialog geometry -------------------------------------------------------

    void dialogLoadRect_data() {
        // All sizes are in twips. At 96 dpi a pixel is 15 twips, so 12000 × 9000 is an 800 × 600
        // screen.
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("frameHeight");
        QTest::addColumn<double>("dialogWidth");
        QTest::addColumn<double>("dialogHeight");
        QTest::addColumn<TwipsRect>("expected");
        // Every row fits Left = screen width − dialog width − 200 and Top = frame height − dialog
        // height. For example, 12000 − 10080 − 200 = 1720 and 8205 − 4125 = 4080. The screen
        // height plays no part in these rows.
        QTest::newRow("800 x 600 at 96 dpi") << 12000.0 << 9000.0 << 8205.0 << 10080.0 << 4125.0
                                             << TwipsRect{1720, 4080, 10080, 4125};
        QTest::newRow("1920 x 1080 at 96 dpi") << 28800.0 << 16200.0 << 15705.0 << 10080.0 << 4125.0
                                               << TwipsRect{18520, 11580, 10080, 4125};
        QTest::newRow("a smaller dialog keeps its size")
            << 12000.0 << 9000.0 << 8205.0 << 5000.0 << 3000.0 << TwipsRect{6800, 5205, 5000, 3000};
    }
    void dialogLoadRect() {
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(double, frameHeight);
        QFETCH(double, dialogWidth);
        QFETCH(double, dialogHeight);
        QFETCH(TwipsRect, expected);
        QCOMPARE(nebulor::DialogLoadRect({screenWidth, screenHeight}, frameHeight, dialogWidth,
                                         dialogHeight),
                 expected);
    }

    void shrunkDialogRect_data() {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<TwipsRect>("normal");
        QTest::addColumn<TwipsRect>("expected");
        // Every row fits Left = normal Left + 8500 and Top = screen height − 2000, with a fixed
        // size of 1980 × 1230. For example, 1720 + 8500 = 10220 and 9000 − 2000 = 7000.
        QTest::newRow("800 x 600 at 96 dpi")
            << 12000.0 << 9000.0 << TwipsRect{1720, 4080, 10080, 4125}
            << TwipsRect{10220, 7000, 1980, 1230};
        QTest::newRow("1920 x 1080 at 96 dpi")
            << 28800.0 << 16200.0 << TwipsRect{18520, 11580, 10080, 4125}
            << TwipsRect{27020, 14200, 1980, 1230};
        // Only the normal Left matters; its Top and size are dropped.
        QTest::newRow("from the corner")
            << 12000.0 << 9000.0 << TwipsRect{0, 0, 500, 500} << TwipsRect{8500, 7000, 1980, 1230};
    }
    void shrunkDialogRect() {
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(TwipsRect, normal);
        QFETCH(TwipsRect, expected);
        QCOMPARE(nebulor::ShrunkDialogRect({screenWidth, screenHeight}, normal), expected);
    }

    // The outer edges are the dialog's; the client area sits inside the window
    // manager's frame. Read back, the client area gives the outer edges on whole
    // pixels, so what Min saves Max puts back exactly.
    void dialogOuterEdges_data() {
        // outer is in twips; origin, frame and client are in pixels. readBack is outer moved onto
        // whole pixels.
        QTest::addColumn<TwipsRect>("outer");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("client");
        QTest::addColumn<TwipsRect>("readBack");
        const TwipsRect load{18520, 11580, 10080, 4125};
        // At 96 dpi, 18520 twips is 1234.67 px. The client rows put it on pixel 1235, and 1235 ×
        // 15 = 18525 twips, which is why readBack's Left differs from load's.
        const TwipsRect onPixels{18525, 11580, 10080, 4125};
        QTest::newRow("no window manager: the client area is the window")
            << load << 96.0 << QPoint(0, 0) << QMargins() << QRect(1235, 772, 672, 275) << onPixels;
        // The frame moves the client area in and shrinks it: 1235 + 1 = 1236, 772 + 20 = 792, 672
        // − 2 = 670 and 275 − 25 = 250.
        QTest::newRow("title bar and borders")
            << load << 96.0 << QPoint(0, 0) << QMargins(1, 20, 1, 5) << QRect(1236, 792, 670, 250)
            << onPixels;
        // The origin is added to the pixel position: 1280 + 1235 + 5 = 2520.
        QTest::newRow("on a monitor right of another")
            << load << 96.0 << QPoint(1280, 0) << QMargins(5, 24, 5, 5)
            << QRect(2520, 796, 662, 246) << onPixels;
        // At 144 dpi a pixel is 10 twips, so 27020 is already whole: 2702 + 1 = 2703 and 123 − 25
        // = 98. readBack therefore equals outer.
        QTest::newRow("144 dpi, shrunk")
            << TwipsRect{27020, 14200, 1980, 1230} << 144.0 << QPoint(0, 0) << QMargins(1, 20, 1, 5)
            << QRect(2703, 1440, 196, 98) << TwipsRect{27020, 14200, 1980, 1230};
    }
    void dialogOuterEdges() {
        QFETCH(TwipsRect, outer);
        QFETCH(double, dpi);
        QFETCH(QPoint, origin);
        QFETCH(QMargins, frame);
        QFETCH(QRect, client);
        QFETCH(TwipsRect, readBack);
        // The first check converts outer to client. The second converts client back to outer on
        // whole pixels. The third checks that this read-back value gives the same client area
        // again, so saving and restoring does not drift.
        QCOMPARE(nebulor::DialogClientRect(outer, dpi, origin, frame), client);
        QCOMPARE(nebulor::DialogOuterRect(client, dpi, origin, frame), readBack);
        QCOMPARE(nebulor::DialogClientRect(readBack, dpi, origin, frame), client);
    }

    // --- Delivered rate --------------------------------------------------------

    void tickRate_data() {
        QTest::addColumn<QList<qint64>>("firings");
        // Times are in milliseconds. now is the moment the rate is asked for.
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("hasRate");
        QTest::addColumn<double>("rate");
        // Fewer than two firings in the window give no rate at all, not a rate of zero.
        QTest::newRow("no firings") << QList<qint64>{} << qint64(1000) << false << 0.0;
        QTest::newRow("one firing") << QList<qint64>{500} << qint64(1000) << false << 0.0;
        // There are 30 firings from 100 to 3000 ms, giving 29 intervals over 2900 ms, which is
        // exactly 10 per second.
        QTest::newRow("every 100 ms for 3 s")
            << Every(100, 3000, 100) << qint64(3000) << true << 10.0;
        // At 7000 every firing from 0 to 1000 is more than 5000 ms old, so none remain and there
        // is no rate.
        QTest::newRow("burst, then 6 s of silence")
            << Every(0, 1000, 100) << qint64(7000) << false << 0.0;
        // 0 and 1000 are out of the window: counting them would give 4 / 2.2 s.
        QTest::newRow("old firings dropped")
            << QList<qint64>{0, 1000, 2000, 2100, 2200} << qint64(6500) << true << 10.0;
        // The window keeps firings up to and including 5000 ms old. Here {2000, 3000} at 7000
        // gives 1 interval in 1 s.
        QTest::newRow("a firing exactly 5 s old still counts")
            << QList<qint64>{2000, 3000} << qint64(7000) << true << 1.0;
        QTest::newRow("one millisecond later it does not")
            << QList<qint64>{2000, 3000} << qint64(7001) << false << 0.0;
        // Only 6000 and 6100 fall inside the window, so the pause is not counted: 1 interval in
        // 100 ms gives 10.
        QTest::newRow("a pause longer than the window")
            << QList<qint64>{0, 100, 6000, 6100} << qint64(6100) << true << 10.0;
        // Firing 0 is 5100 ms old at 5100 and drops out, leaving 5000 and 5100. Had it stayed, the
        // rate would have been 2 in 5.1 s.
        QTest::newRow("a pause of exactly the window")
            << QList<qint64>{0, 5000, 5100} << qint64(5100) << true << 10.0;
        // The firings within 5000 ms of 12000 are 7000 through 12000: 5000 intervals in 5000 ms
        // gives 1000. This row also feeds 12000 records through the meter.
        QTest::newRow("every millisecond for 12 s")
            << Every(1, 12000, 1) << qint64(12000) << true << 1000.0;
    }
    void tickRate() {
        QFETCH(QList<qint64>, firings);
        QFETCH(qint64, now);
        QFETCH(bool, hasRate);
        QFETCH(double, rate);
        const std::optional<double> got = MeterWith(firings).ticksPerSecond(now);
        QCOMPARE(got.has_value(), hasRate);
        // The rate is compared exactly, so a value like 9.999… fails even though it would print as
        // 10.0.
        if (hasRate) QVERIFY2(*got == rate, qPrintable(Mismatch(*got, rate)));
    }

    void tickRateDescription_data() {
        QTest::addColumn<QList<qint64>>("firings");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QString>("says");
        // Each row checks one text that must appear and one that must not, both without regard to
        // case.
        QTest::addColumn<QString>("neverSays");
        QTest::newRow("10 per second") << Every(100, 3000, 100) << qint64(3000) << "10.0"
                                       << "no firings";
        // 2 intervals in 700 ms: 2.857 per second, shown with one decimal.
        QTest::newRow("rounded to one decimal")
            << QList<qint64>{0, 300, 700} << qint64(700) << "2.9"
            << "no firings";
        // With no rate, the description says "no firings" and no number.
        QTest::newRow("none") << Every(0, 1000, 100) << qint64(7000) << "no firings"
                              << "10.0";
    }
    void tickRateDescription() {
        QFETCH(QList<qint64>, firings);
        QFETCH(qint64, now);
        QFETCH(QString, says);
        QFETCH(QString, neverSays);
        const QString text = MeterWith(firings).describe(now);
        QVERIFY2(text.contains(says, Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(neverSays, Qt::CaseInsensitive), qPrintable(text));
    }

    // --- The text box ----------------------------------------------------------

    void typingStopsAtDesignedLength() {
        // The field is built without a parent and is shown on its own as a window.
        nebulor::FieldEdit field;
        // The designed length becomes the field's maxLength, so typing is capped at 4 characters.
        field.setDesignedMaxLength(4);
        QCOMPARE(field.maxLength(), 4);
        field.show();
        // The window must be active before keys are sent, or the typed text may not reach the
        // field.
        QVERIFY(QTest::qWaitForWindowActive(&field));
        QTest::keyClicks(&field, "123456");
        QCOMPARE(field.text(), QStringLiteral("1234"));
    }

    // Every field keeps its text selected for when it takes the focus, but only
    // the one with the focus shows the selection, so the dialog is not a wall of
    // highlighted boxes.
    void onlyTheFocusedFieldShowsItsSelection() {
        // Two fields share one parent window so that focus can pass between them.
        QWidget window;
        auto* first = new nebulor::FieldEdit(&window);
        auto* second = new nebulor::FieldEdit(&window);
        second->move(0, 40);
        for (nebulor::FieldEdit* f : {first, second}) {
            f->setFieldText(QStringLiteral("0.01"));
            // Both fields are given a selection before the window is shown, so the check below is
            // about drawing the selection, not about having one.
            f->selectWholeText();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The application's own palette for the field is the reference the focused field's
        // highlight must match.
        const QPalette standard = QApplication::palette(first);
        // A selection is visible only when its highlight colour differs from the box's base
        // colour.
        const auto shows = [](const nebulor::FieldEdit* f) {
            return f->palette().color(QPalette::Active, QPalette::Highlight) !=
                   f->palette().color(QPalette::Active, QPalette::Base);
        };
        first->setFocus(Qt::OtherFocusReason);
        // Focus changes arrive through the event loop, so QTRY_VERIFY keeps waiting until the
        // field reports focus.
        QTRY_VERIFY(first->hasFocus());
        QVERIFY(shows(first));
        QCOMPARE(first->palette().color(QPalette::Active, QPalette::Highlight),
                 standard.color(QPalette::Active, QPalette::Highlight));
        QVERIFY(!shows(second));
        // The unfocused field still holds its selection. Only the selection's colour is hidden.
        QCOMPARE(second->selectedText(), QStringLiteral("0.01"));

        second->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(second->hasFocus());
        QVERIFY(shows(second));
        QVERIFY(!shows(first));
    }

    // A value the program writes may be longer than the designed length; the
    // user may edit it but never grow it, and once it is short the limit is back.
    void longValueIsShownWholeAndNeverGrows() {
        nebulor::FieldEdit field;
        field.setDesignedMaxLength(4);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        // The 12-character value is written in full, past the designed length of 4.
        field.setFieldText(QStringLiteral("1.234568E+07"));
        QCOMPARE(field.text(), QStringLiteral("1.234568E+07"));

        field.end(false);
        // end(false) moves the cursor to the end without selecting, so Backspace removes only the
        // final '7'.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("1.234568E+0"));
        QTest::keyClicks(&field, "999");
        // The text may never grow past the 12 characters it was written with, and its start must
        // stay untouched. Which of the three typed digits get in is left open.
        QVERIFY2(field.text().size() <= 12, qPrintable(field.text()));
        QVERIFY2(field.text().startsWith(QStringLiteral("1.234568E+0")), qPrintable(field.text()));

        // Down to exactly four characters: no room for a fifth.
        field.end(false);
        while (field.text().size() > 4) QTest::keyClick(&field, Qt::Key_Backspace);
        // With the text at exactly the designed length of 4, the cap holds again, so the typed '9'
        // is dropped.
        QCOMPARE(field.text(), QStringLiteral("1.23"));
        QTest::keyClicks(&field, "9");
        QCOMPARE(field.text(), QStringLiteral("1.23"));

        // Replaced by a short text: typing stops at four again.
        field.selectAll();
        // Selecting all and typing replaces the long text with a short one, and the designed limit
        // applies again.
        QTest::keyClicks(&field, "12");
        QCOMPARE(field.text(), QStringLiteral("12"));
        QTest::keyClicks(&field, "3456");
        QCOMPARE(field.text(), QStringLiteral("1234"));
        QCOMPARE(field.maxLength(), 4);
    }

    void selectWholeText_data() {
        QTest::addColumn<QString>("text");
        // Each row checks a different length against the designed limit of 4: under it, at it and
        // over it.
        QTest::newRow("shorter than the limit") << "12";
        QTest::newRow("exactly the limit") << "1234";
        QTest::newRow("longer than the limit") << "1.234568E+07";
    }
    void selectWholeText() {
        QFETCH(QString, text);
        nebulor::FieldEdit field;
        field.setDesignedMaxLength(4);
        field.setFieldText(text);
        // Placing the cursor clears any selection, so the later check shows that selectWholeText
        // made the selection itself.
        field.setCursorPosition(1);
        QVERIFY(!field.hasSelectedText());
        field.selectWholeText();
        // The selection must start at 0 and cover the whole text, even past the designed length.
        // This works on a field that is never shown.
        QCOMPARE(field.selectionStart(), 0);
        QCOMPARE(field.selectedText(), text);
    }

    void changingDesignedLengthNeverCuts_data() {
        QTest::addColumn<int>("designed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("newDesigned");
        // None of these changes may shorten the text already in the field. The last row lowers the
        // limit below a value that once fitted.
        QTest::newRow("raised, still below a long value") << 4 << "1.234568E+07" << 5;
        QTest::newRow("lowered under a long value") << 4 << "1.234568E+07" << 2;
        QTest::newRow("lowered under a value that fitted") << 10 << "123456789" << 4;
    }
    void changingDesignedLengthNeverCuts() {
        QFETCH(int, designed);
        QFETCH(QString, text);
        QFETCH(int, newDesigned);
        nebulor::FieldEdit field;
        field.setDesignedMaxLength(designed);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFieldText(text);
        field.setDesignedMaxLength(newDesigned);
        QCOMPARE(field.designedMaxLength(), newDesigned);
        // The text survives the new designed length untouched, whether the length went up or down.
        QCOMPARE(field.text(), text);

        // Once emptied, the new length is the typing limit.
        field.selectAll();
        // Deleting the selected text empties the field, and only then does maxLength take the new
        // designed length.
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.maxLength(), newDesigned);
        QTest::keyClicks(&field, "1234567890");
        // For example, with a new length of 5 the ten typed digits stop at "12345"; with 2 they
        // stop at "12".
        QCOMPARE(field.text(), QStringLiteral("1234567890").left(newDesigned));
    }
};

// QTEST_MAIN builds the application object the widget tests need and runs every private slot in
// order. The moc include is required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SettingsUnitsTest)
#include "settings_units_test.moc"
