#include "TNNumberText_p.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Whether value lies exactly halfway between the two texts of that precision: to_chars rounds such
// a value to even where Qt rounds it away from zero. The digits a double has beyond the kept ones
// that could still be a tie all show within 24 more.
bool isTie(double value, std::chars_format format, int precision)
{
    constexpr int kExtraDigits = 24;
    char exact[400];
    const auto result = std::to_chars(exact, exact + sizeof exact, value, format, precision + kExtraDigits);
    const char* end = result.ptr;
    if (format == std::chars_format::scientific)
        end = std::find(static_cast<const char*>(exact), end, 'e');
    const char* first = end - kExtraDigits;
    return *first == '5' && std::all_of(first + 1, end, [](char c) { return c == '0'; });
}

// Only a value whose shortest text has exactly one digit beyond the kept ones, a 5, can be a tie:
// a tie's exact digits end there, and no shorter text names the same double.
bool mayBeTie(double value, std::chars_format format, int precision)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, format);
    const char* end = result.ptr;
    int digits = 0;
    if (format == std::chars_format::scientific) {
        end = std::find(static_cast<const char*>(text), end, 'e');
        digits = int(std::count_if(static_cast<const char*>(text), end, [](char c) { return c >= '0' && c <= '9'; }));
    } else {
        const char* point = std::find(static_cast<const char*>(text), end, '.');
        digits = point == end ? 0 : int(end - point - 1);
    }
    // Scientific keeps the digit before the point besides the precision's.
    const int kept = format == std::chars_format::scientific ? precision + 1 : precision;
    return digits == kept + 1 && end[-1] == '5';
}

// Below this a product's whole part, and that plus a half, are exact doubles.
constexpr double kExactWholes = 4503599627370496.0; // 2^52

// The powers of ten that are exact doubles.
constexpr std::array<double, 23> kPowersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

// The whole part of a product from 0 to below kExactWholes, where truncation is the floor.
double wholePart(double product)
{
    return double(std::int64_t(product));
}

// The exact product, below kExactWholes, rounded as Qt rounds, halves away from zero; its floor as
// computed, a whole one too high when the product rounded up onto it, rounds the same, the exact
// product lying within half a unit of that whole. The sign of an fma is that of the exact value.
std::int64_t roundedProduct(double magnitude, double scale, double whole)
{
    return std::int64_t(whole) + (std::fma(magnitude, scale, -(whole + 0.5)) >= 0 ? 1 : 0);
}

// The decimal digits of digits, with zeros before them up to width (below 24); their count.
int writeDigits(char* text, std::int64_t digits, int width)
{
    char* const end = std::to_chars(text, text + 24, digits).ptr;
    const int count = int(end - text);
    if (count >= width)
        return count;
    std::copy_backward(text, end, text + width);
    std::fill_n(text, width - count, '0');
    return width;
}

// The powers of ten from 1e-5 on; those below 1 are the nearest doubles.
constexpr int kFirstDecade = -5;
constexpr std::array<double, 21> kDecades { 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };

// floor(log10(magnitude)) for a normal magnitude from 1e-4 to below 1e15, from its binary exponent;
// one off for a value between a power of ten below 1 and its nearest double.
int decadeOf(double magnitude)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = int((bits >> 52) & 0x7FF) - 1023;
    // The magnitude lies in [2^binary, 2^(binary + 1)): its decade is this one or the one below.
    // 1233 / 4096 is log10(2) closely enough over the exponents used here.
    const int upper = ((binary + 1) * 1233) >> 12;
    return magnitude < kDecades[std::size_t(upper - kFirstDecade)] ? upper - 1 : upper;
}

// Fixed notation with that many decimals; false when the scaled value is beyond exact wholes.
bool appendFixedDigits(double value, int precision, QString& out)
{
    const double magnitude = std::fabs(value);
    if (precision >= int(kPowersOfTen.size()) || !(magnitude * kPowersOfTen[precision] < kExactWholes))
        return false;
    const double scale = kPowersOfTen[precision];
    char digits[24];
    const int count
        = writeDigits(digits, roundedProduct(magnitude, scale, wholePart(magnitude * scale)), precision + 1);
    char text[48];
    char* end = text;
    if (value < 0)
        *end++ = '-';
    end = std::copy(digits, digits + count - precision, end);
    if (precision > 0) {
        *end++ = '.';
        end = std::copy(digits + count - precision, digits + count, end);
    }
    out.append(QLatin1String(text, int(end - text)));
    return true;
}

// The general form of a value whose exponent, once rounded to precision digits, calls for fixed
// notation (-4 to precision - 1), trailing zeros dropped; false for any other value.
bool appendGeneralAsFixed(double value, int precision, QString& out)
{
    const double magnitude = std::fabs(value);
    // Scaled to precision digits, the value stays below exact wholes and its scale exact.
    if (precision < 1 || precision > 15 || !(magnitude >= 1e-4 && magnitude < kPowersOfTen[precision]))
        return false;
    const double lowest = kPowersOfTen[precision - 1];
    // A decade missed by one about a power of ten lets the range check below send the value the
    // long way.
    int exponent = std::clamp(decadeOf(magnitude), -4, precision - 1);
    const double scale = kPowersOfTen[precision - 1 - exponent];
    const double whole = wholePart(magnitude * scale);
    if (whole < lowest || whole >= lowest * 10)
        return false;
    std::int64_t rounded = roundedProduct(magnitude, scale, whole);
    // Rounding up to the next power of ten moves the exponent.
    if (rounded == std::int64_t(lowest * 10)) {
        rounded = std::int64_t(lowest);
        if (++exponent > precision - 1)
            return false;
    }
    char digits[24];
    writeDigits(digits, rounded, precision);
    const int wholeDigits = std::max(exponent + 1, 0);
    int kept = precision;
    while (kept > wholeDigits && digits[kept - 1] == '0')
        --kept;
    char text[48];
    char* end = text;
    if (value < 0)
        *end++ = '-';
    if (wholeDigits == 0)
        *end++ = '0';
    end = std::copy(digits, digits + wholeDigits, end);
    if (kept > wholeDigits) {
        *end++ = '.';
        end = std::fill_n(end, wholeDigits - exponent - 1, '0');
        end = std::copy(digits + wholeDigits, digits + kept, end);
    }
    out.append(QLatin1String(text, int(end - text)));
    return true;
}

// Qt's text of value in exact digits; false when only Qt can give it.
bool formatAsQt(double value, std::chars_format format, int precision, QString& out)
{
    // Qt writes zero without a sign.
    if (value == 0.0)
        value = 0.0;
    const bool general = format == std::chars_format::general;
    // Whole numbers that fit the kept digits (times, frames, plain values) are their integers.
    if (general && precision >= 6 && std::fabs(value) < 1e6 && value == std::trunc(value)) {
        appendInteger(out, std::int64_t(value));
        return true;
    }
    // Beyond this a step of the value is no longer far below the last fixed digit kept.
    if (!general && std::fabs(value) >= 1e12)
        return false;
    if (general ? appendGeneralAsFixed(value, precision, out) : appendFixedDigits(value, precision, out))
        return true;
    const std::chars_format probe = general ? std::chars_format::scientific : format;
    const int probePrecision = general ? precision - 1 : precision;
    if (std::isfinite(value) && mayBeTie(value, probe, probePrecision) && isTie(value, probe, probePrecision)) {
        // A step away from zero rounds the tie as Qt does.
        value = std::nextafter(
            value, value < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
    out.append(QLatin1String(text, int(result.ptr - text)));
    return true;
}

// The ASCII text between white space, without a leading "+", in buffer; false when it is longer
// than the buffer or not ASCII.
template <std::size_t Size> bool numberCharacters(QStringView text, char (&buffer)[Size], std::size_t* length)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    if (std::size_t(text.size()) > Size)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 127)
            return false;
        buffer[i] = char(c);
    }
    *length = std::size_t(text.size());
    return true;
}

} // namespace

void appendNumber(QString& out, double value)
{
    if (!formatAsQt(value, std::chars_format::general, 6, out))
        out += QString::number(value, 'g', 6);
}

void appendFixed2(QString& out, double value)
{
    if (!formatAsQt(value, std::chars_format::fixed, 2, out))
        out += QString::number(value, 'f', 2);
}

void appendInteger(QString& out, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(QLatin1String(text, int(result.ptr - text)));
}

double parseNumber(QStringView text)
{
    char buffer[64];
    std::size_t length = 0;
    if (!numberCharacters(text, buffer, &length))
        return text.toString().toDouble();
    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    // A value too large or too small for a double reads as Qt reads it.
    if (result.ec == std::errc::result_out_of_range)
        return text.toString().toDouble();
    return result.ec == std::errc() && result.ptr == buffer + length ? value : 0.0;
}

std::int64_t parseInteger(QStringView text)
{
    char buffer[32];
    std::size_t length = 0;
    if (!numberCharacters(text, buffer, &length))
        return 0;
    std::int64_t value = 0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    return result.ec == std::errc() && result.ptr == buffer + length ? value : 0;
}
