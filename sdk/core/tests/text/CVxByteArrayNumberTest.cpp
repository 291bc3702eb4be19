#include "CVxByteArray.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string textOf(const CVxByteArray& array)
{
    return std::string(array.constData(), size_t(array.size()));
}

TEST(CVxByteArrayNumber, IntegersInAnyBase)
{
    struct Case {
        CVxByteArray result;
        const char* expected;
    };
    const Case cases[] = {
        { CVxByteArray::number(255, 16), "ff" },
        { CVxByteArray::number(-255, 16), "ffffff01" },
        { CVxByteArray::number(-255), "-255" },
        { CVxByteArray::number(0), "0" },
        { CVxByteArray::number(INT_MIN), "-2147483648" },
        { CVxByteArray::number(-1, 16), "ffffffff" },
        { CVxByteArray::number(-5, 2), "11111111111111111111111111111011" },
        { CVxByteArray::number(35, 36), "z" },
        { CVxByteArray::number(4294967295u), "4294967295" },
        { CVxByteArray::number(8u, 8), "10" },
        { CVxByteArray::number(-1LL, 16), "ffffffffffffffff" },
        { CVxByteArray::number(LLONG_MIN), "-9223372036854775808" },
        { CVxByteArray::number(LLONG_MIN, 16), "8000000000000000" },
        { CVxByteArray::number(LLONG_MAX), "9223372036854775807" },
        { CVxByteArray::number(ULLONG_MAX), "18446744073709551615" },
        { CVxByteArray::number(ULLONG_MAX, 2), "1111111111111111111111111111111111111111111111111111111111111111" },
        { CVxByteArray::number(ULLONG_MAX, 36), "3w5e11264sgsf" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(c.result), c.expected);
        EXPECT_EQ(c.result.constData()[c.result.size()], '\0');
    }
}

TEST(CVxByteArrayNumber, SetNumReplacesTheContentsWithAFreshBlock)
{
    CVxByteArray array("previous contents");
    const CVxByteArray holder = array;
    EXPECT_EQ(&array.setNum(LLONG_MIN), &array);
    EXPECT_EQ(textOf(array), "-9223372036854775808");
    EXPECT_EQ(textOf(holder), "previous contents");
    array.setNum(42ull, 16);
    EXPECT_EQ(textOf(array), "2a");
    EXPECT_TRUE(array.isDetached());
    EXPECT_EQ(array.data_ptr()->capacity, 8u); // the block an append to a null array gets
}

// A base outside 2 to 36 would divide by zero or never end; it gives a null array instead.
TEST(CVxByteArrayNumber, AnUnusableBaseFormatsAsNull)
{
    for (int base : { -2, 0, 1, 37, 100 }) {
        EXPECT_TRUE(CVxByteArray::number(5, base).isNull()) << base;
        EXPECT_TRUE(CVxByteArray::number(5ull, base).isNull()) << base;
        CVxByteArray array("x");
        EXPECT_TRUE(array.setNum(-5LL, base).isNull()) << base;
    }
}

std::string printed(const char* conversion, double x)
{
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, conversion, x);
    return buffer;
}

TEST(CVxByteArrayNumber, FloatingPointGoesThroughPrintf)
{
    struct Case {
        double x;
        char format;
        int precision;
        std::string expected;
    };
    const Case cases[] = {
        { 1.5, 'f', 2, "1.50" },
        { 0.1, 'g', 17, "0.10000000000000001" },
        { 1234567.0, 'g', -1, "1.23457e+06" },
        { 1234567.0, 'g', 6, "1.23457e+06" },
        { 12345.678, 'e', 3, "1.235e+04" },
        { 12345.678, 'E', 0, "1E+04" },
        { 0.5, 'f', 0, "0" },
        { -2.0, 'G', 6, "-2" },
        { 1.0, 'a', 2, "0x1.00p+0" },
        { std::numeric_limits<double>::infinity(), 'g', 6, "inf" },
        { -std::numeric_limits<double>::quiet_NaN(), 'f', 6, "-nan" },
        { 1e200, 'f', 6, printed("%.6f", 1e200).substr(0, 127) },
        { 1e20, 'f', 120, printed("%.120f", 1e20).substr(0, 127) },
    };
    for (const Case& c : cases) {
        const CVxByteArray result = CVxByteArray::number(c.x, c.format, c.precision);
        EXPECT_EQ(textOf(result), c.expected) << c.x << " " << c.format << c.precision;
        EXPECT_LE(result.size(), 127);
    }
}

// Doubles of every kind: random bit patterns (subnormals, infinities and NaNs among them), exact
// halves that round to even, powers of ten and their neighbours.
std::vector<double> sampleDoubles()
{
    std::vector<double> values = { 0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 1e15, 1e16, 1e17, 1e21, 1e22, 1e-5, 1e-4, 123456.5,
        999999.5, 9.9999995, 0.1, 1.0 / 3, DBL_MAX, DBL_MIN, 4.9e-324, 1e300, -2.5e-308,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };
    std::mt19937_64 random(5);
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        values.push_back(x);
        values.push_back(std::ldexp(double(random() % 100000), int(random() % 80) - 40));
    }
    return values;
}

// The e, f and g conversions are made without printf; they must give printf's text to the byte.
TEST(CVxByteArrayNumber, FormattingMatchesPrintfForEveryConversion)
{
    const std::vector<double> values = sampleDoubles();
    for (char format : { 'e', 'E', 'f', 'F', 'g', 'G', 'a', 'A' }) {
        for (int precision : { -1, 0, 1, 2, 3, 5, 6, 7, 10, 15, 16, 17, 20, 40, 110 }) {
            for (double x : values) {
                char conversion[16];
                if (precision < 0)
                    std::snprintf(conversion, sizeof conversion, "%%%c", format);
                else
                    std::snprintf(conversion, sizeof conversion, "%%.%d%c", precision, format);
                const std::string expected = printed(conversion, x).substr(0, 127);
                ASSERT_EQ(textOf(CVxByteArray::number(x, format, precision)), expected) << conversion << " of " << x;
            }
        }
    }
}

// Only the floating-point conversions are given to printf: any other one would read a pointer
// from the arguments (%s) or write through one (%n).
TEST(CVxByteArrayNumber, NonFloatingFormatsGiveNull)
{
    for (char format : { 's', 'n', 'd', 'x', '%', 'p', '\0', '*' })
        EXPECT_TRUE(CVxByteArray::number(1.0, format, 6).isNull()) << int(format);
}

// One parse of a table: the text, whether it parses, the value it gives and the base.
template <typename T> struct ParseCase {
    const char* text;
    bool ok;
    T value;
    int base = 10;
};

template <typename T, typename Parse> void expectParses(std::initializer_list<ParseCase<T>> cases, Parse parse)
{
    for (const ParseCase<T>& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(parse(CVxByteArray(c.text), &ok, c.base), c.value) << '"' << c.text << "\" base " << c.base;
        EXPECT_EQ(ok, c.ok) << '"' << c.text << "\" base " << c.base;
    }
}

// \240 is 0xA0 and \205 is 0x85: white space for the parses, unlike for trimmed().
TEST(CVxByteArrayNumber, ToIntAndToLongLong)
{
    const auto toInt = [](const CVxByteArray& a, bool* ok, int base) { return a.toInt(ok, base); };
    expectParses<int>(
        { { " 42 \t", true, 42 }, { "42x", false, 0 }, { "", false, 0 }, { "   ", false, 0 }, { "-", false, 0 },
            { "12 3", false, 0 }, { "2147483647", true, INT_MAX }, { "2147483648", false, 0 },
            { "-2147483648", true, INT_MIN }, { "-2147483649", false, 0 }, { "0x1A", true, 26, 16 },
            { "0x1A", true, 26, 0 }, { "010", true, 8, 0 }, { "+7", true, 7 }, { "\24012\205", true, 12 },
            { "\205\240-3\r\n", true, -3 }, { "z", true, 35, 36 }, { "0", true, 0 }, { " -0 ", true, 0 },
            { "12", false, 0, 1 }, { "12", false, 0, 37 }, { "1 \260", false, 0 } },
        toInt);

    const auto toLongLong = [](const CVxByteArray& a, bool* ok, int base) { return a.toLongLong(ok, base); };
    expectParses<long long>(
        { { "9223372036854775807", true, LLONG_MAX }, { "-9223372036854775808", true, LLONG_MIN },
            { "9223372036854775808", false, 0 }, { "-9223372036854775809", false, 0 },
            { "2147483648", true, 2147483648LL }, { "7fffffffffffffff", true, LLONG_MAX, 16 }, { "junk", false, 0 } },
        toLongLong);
}

TEST(CVxByteArrayNumber, UnsignedParsesRefuseAMinusSign)
{
    const auto toULongLong = [](const CVxByteArray& a, bool* ok, int base) { return a.toULongLong(ok, base); };
    expectParses<unsigned long long>(
        { { "18446744073709551615", true, ULLONG_MAX }, { "18446744073709551616", false, 0 }, { " -1", false, 0 },
            { "-0", false, 0 }, { "+5", true, 5 }, { "+-5", false, 0 }, { "", false, 0 } },
        toULongLong);

    const auto toUInt = [](const CVxByteArray& a, bool* ok, int base) { return a.toUInt(ok, base); };
    expectParses<unsigned>({ { "4294967295", true, 4294967295u }, { "4294967296", false, 0 }, { "-1", false, 0 },
                               { " 0xff ", true, 255, 0 } },
        toUInt);
}

// Decimal texts are read without strtoll; value and verdict must be strtoll's, the boundary
// values with their errno included.
TEST(CVxByteArrayNumber, DecimalParsingMatchesStrtoll)
{
    std::vector<std::string> texts
        = { "0", "-0", "+0", "007", "-007", "+12", "++1", "+-1", "-+1", "--1", "1-", "1+", "12 ", "\t12", " -12\t ",
              "12 3", "1.5", "1e3", "0x10", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
              "-9223372036854775809", "00000000000000000000000000042", "99999999999999999999", "-", "+", " ", "" };
    std::mt19937_64 random(7);
    for (int i = 0; i < 200; ++i)
        texts.push_back(std::to_string(static_cast<long long>(random()) >> (i % 64)));
    for (const std::string& text : texts) {
        errno = 0;
        char* end = nullptr;
        const long long expected = std::strtoll(text.c_str(), &end, 10);
        const bool boundary = expected == 0 || expected == LLONG_MIN || expected == LLONG_MAX;
        const bool expectedOk
            = !(boundary && (errno != 0 || end == text.c_str())) && std::strspn(end, " \t") == std::strlen(end);
        bool ok = !expectedOk;
        const long long parsed = CVxByteArray(text.c_str()).toLongLong(&ok);
        ASSERT_EQ(ok, expectedOk) << '"' << text << '"';
        ASSERT_EQ(parsed, expectedOk ? expected : 0) << '"' << text << '"';
    }
}

TEST(CVxByteArrayNumber, ToDoubleAcceptsSubnormalsButNotOverflow)
{
    const auto toDouble = [](const CVxByteArray& a, bool* ok, int) { return a.toDouble(ok); };
    expectParses<double>({ { "1e-310", true, 1e-310 }, { "1e-400", false, 0 }, { "1e400", false, 0 },
                             { "-1e400", false, 0 }, { "inf", true, std::numeric_limits<double>::infinity() },
                             { "-Infinity", true, -std::numeric_limits<double>::infinity() }, { "1.5abc", false, 0 },
                             { "   ", false, 0 }, { "", false, 0 }, { " 2.5\t", true, 2.5 }, { "\2403\205", true, 3 },
                             { "0x1p4", true, 16 }, { "-0", true, -0.0 }, { "1,5", false, 0 }, { ".5", true, 0.5 },
                             { "1.", true, 1 }, { "e5", false, 0 } },
        toDouble);
    bool ok = false;
    EXPECT_TRUE(std::isnan(CVxByteArray("nan").toDouble(&ok)));
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::fpclassify(CVxByteArray("1e-310").toDouble()), FP_SUBNORMAL);
}

// Most texts are read without strtod; the value must be strtod's to the bit, and so must the
// verdict at the range limits.
TEST(CVxByteArrayNumber, ParsingMatchesStrtod)
{
    std::vector<std::string> texts
        = { "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308", "2.4703282292062327e-324",
              "2.4703282292062328e-324", "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
              "0.000", "-0e5", "00012", "123456789012345678901234567890", "0.1e-320", "+1.25", "0X1P-1074", "1e+" };
    for (double x : sampleDoubles()) {
        for (const char* conversion : { "%.17g", "%.6g", "%.3e", "%.20f", "%a" }) {
            char buffer[2048];
            std::snprintf(buffer, sizeof buffer, conversion, x);
            texts.push_back(buffer);
        }
    }
    for (const std::string& text : texts) {
        errno = 0;
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        const bool expectedOk = *end == '\0' && (errno == 0 || std::fpclassify(expected) == FP_SUBNORMAL);
        bool ok = !expectedOk;
        const double parsed = CVxByteArray(text.c_str()).toDouble(&ok);
        ASSERT_EQ(ok, expectedOk) << text;
        if (!ok)
            continue;
        if (std::isnan(expected)) {
            ASSERT_TRUE(std::isnan(parsed)) << text;
            continue;
        }
        ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text;
    }
}

TEST(CVxByteArrayNumber, ToFloatRefusesFiniteValuesBeyondTheLargestFloat)
{
    const auto toFloat = [](const CVxByteArray& a, bool* ok, int) { return a.toFloat(ok); };
    expectParses<float>(
        { { "1e39", false, 0 }, { "-1e39", false, 0 }, { "inf", true, std::numeric_limits<float>::infinity() },
            { "3.4028234663852886e38", true, std::numeric_limits<float>::max() }, { "1.5", true, 1.5f },
            { "1e400", false, 0 }, { "x", false, 0 } },
        toFloat);
    bool ok = false;
    EXPECT_TRUE(std::isnan(CVxByteArray("nan").toFloat(&ok)));
    EXPECT_TRUE(ok);
}

TEST(CVxByteArrayNumber, ParsesStopAtTheFirstZeroByteAndWorkWithoutOk)
{
    EXPECT_EQ(CVxByteArray("12\00034", 5).toInt(), 12);
    EXPECT_EQ(CVxByteArray("1.5\000x", 5).toDouble(), 1.5);
    EXPECT_EQ(CVxByteArray().toInt(), 0);
    EXPECT_EQ(CVxByteArray().toDouble(), 0.0);
}

// A raw array is not terminated: the parse must not run on into the bytes after it.
TEST(CVxByteArrayNumber, RawArraysAreReadOnlyUpToTheirSize)
{
    const char digits[] = "12345678";
    const CVxByteArray shortRaw = CVxByteArray::fromRawData(digits, 3);
    bool ok = false;
    EXPECT_EQ(shortRaw.toInt(&ok), 123);
    EXPECT_TRUE(ok);
    EXPECT_EQ(shortRaw.toULongLong(), 123u);
    EXPECT_EQ(CVxByteArray::fromRawData("1.5e3", 3).toDouble(), 1.5);
    EXPECT_EQ(CVxByteArray::fromRawData("2.5e3", 3).toFloat(), 2.5f);
    EXPECT_EQ(shortRaw.constData(), digits);

    // Longer than any scratch room on the stack.
    const std::string padded = std::string(100, ' ') + "4711" + std::string(100, ' ') + "9";
    const CVxByteArray longRaw = CVxByteArray::fromRawData(padded.data(), int(padded.size()) - 1);
    EXPECT_EQ(longRaw.toLongLong(&ok), 4711);
    EXPECT_TRUE(ok);
    EXPECT_EQ(longRaw.toDouble(&ok), 4711.0);
    EXPECT_TRUE(ok);
}

// Stored files rely on '.' whatever locale the process sets. The test builds a German locale
// (',' as the separator) with localedef into a temporary folder.
class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("vx-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        const std::string command
            = "localedef -i de_DE -f ISO-8859-1 '" + (m_folder / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
        // The sources localedef reads come with the locales package: without it this fails.
        ASSERT_EQ(std::system(command.c_str()), 0)
            << "localedef cannot build de_DE.ISO-8859-1; scripts/install-deps installs the locales package";
        setenv("LOCPATH", m_folder.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.ISO-8859-1"), nullptr)
            << "the locale that localedef built does not load";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::filesystem::remove_all(m_folder);
    }

private:
    std::filesystem::path m_folder;
};

TEST_F(CommaLocaleTest, ConversionsKeepThePeriod)
{
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    ASSERT_STREQ(check, "1,5"); // the locale is really in use

    EXPECT_EQ(textOf(CVxByteArray::number(1.5, 'f', 2)), "1.50");
    EXPECT_EQ(textOf(CVxByteArray::number(1234.5)), "1234.5");
    bool ok = false;
    EXPECT_EQ(CVxByteArray("2.25").toDouble(&ok), 2.25);
    EXPECT_TRUE(ok);
    CVxByteArray("2,25").toDouble(&ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CVxByteArray("1.5").toFloat(), 1.5f);
    EXPECT_EQ(textOf(CVxByteArray::number(1.5, 'a', 1)), "0x1.8p+0");
    EXPECT_EQ(CVxByteArray("0x1.8p1").toDouble(), 3.0);
    EXPECT_EQ(CVxByteArray("+2.5").toDouble(), 2.5);

    std::snprintf(check, sizeof check, "%.1f", 1.5);
    EXPECT_STREQ(check, "1,5"); // the thread's locale is restored afterwards
}

} // namespace
