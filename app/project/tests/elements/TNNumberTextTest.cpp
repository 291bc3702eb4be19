// The document's numbers are Qt's texts, digit for digit, and read back as Qt reads them.
#include "TNNumberText_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

QString appended(void (*append)(QString&, double), double value)
{
    QString text;
    append(text, value);
    return text;
}

TEST(TNNumberTextTest, NumbersAreQtsTexts)
{
    // Exact halves, which Qt rounds away from zero, the signs of zero, the ends of the range, whole
    // numbers about the six digits kept.
    std::vector<double> values { 89, -360, 999999, -999999, 1000000, 1234567, 0.0, -0.0, 0.125, -0.125, 2.675, 1234565,
        -1234565, 0.0001234565, 999999.5, 1e6, 1e-5, 1e-4, 1e300, 5e-324, 139612582797130.625,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("") };
    std::mt19937_64 random(72);
    for (int i = 0; i < 20000; ++i) {
        const double scaled = std::ldexp(double(random() % 1000000) / 1000.0, int(random() % 60) - 30);
        values.push_back(random() % 2 ? scaled : -scaled);
        values.push_back(double(random() % 20000000) / 8.0);
        values.push_back(double(float(scaled)));
        // Any double of the magnitudes keyframes hold, and sixths, thirds and the like of times.
        const std::uint64_t bits = (random() & 0x800fffffffffffffULL) | ((1023ULL - 20 + random() % 60) << 52);
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back(double(random() % 100000000) / double(1 + random() % 12));
        // Halves at the sixth digit and at the second decimal: a number of 1024ths.
        values.push_back(std::ldexp(double(random() % 100000000), -int(random() % 11)));
    }
    // Each side of the powers of ten, where the exponent and the notation change.
    for (int exponent = -6; exponent <= 7; ++exponent) {
        for (const double mantissa : { 1.0, 9.999995, 9.9999949999, 9.9999950001, 9.995, 9.9949999 }) {
            const double power = mantissa * std::pow(10.0, exponent);
            for (const double value : { power, std::nextafter(power, 0.0), std::nextafter(power, 1e30) }) {
                values.push_back(value);
                values.push_back(-value);
            }
        }
    }
    for (const double value : values) {
        SCOPED_TRACE(value);
        ASSERT_EQ(appended(appendNumber, value), QString::number(value, 'g', 6));
        ASSERT_EQ(appended(appendFixed2, value), QString::number(value, 'f', 2));
    }
    QString integers;
    appendInteger(integers, std::numeric_limits<std::int64_t>::min());
    appendInteger(integers, -7);
    EXPECT_EQ(integers, QStringLiteral("-9223372036854775808-7"));
}

TEST(TNNumberTextTest, TextsReadAsQtReadsThem)
{
    const char* const texts[] = { "0.5", " -2.5e3 ", "+7", ".25", "5.", "1e400", "abc", "1.5x", "", "-", "inf",
        "12345678901234567890", "\xc2\xbd" };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString string = QString::fromUtf8(text);
        const double expected = string.toDouble();
        const double read = parseNumber(string);
        EXPECT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected)));
        EXPECT_EQ(parseInteger(string), string.toLongLong(nullptr, 10));
    }
}

} // namespace
