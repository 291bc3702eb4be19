#include "CVxMessageLogger.h"
#include "CVxString.h"

#include "LoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using ArgCall = std::function<CVxString(const CVxString&)>;

struct ArgCase {
    const char16_t* pattern;
    ArgCall call;
    const char16_t* expected;
};

void expectArgResults(const std::initializer_list<ArgCase>& cases)
{
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << testing::PrintToString(std::u16string(c.pattern)));
        EXPECT_EQ(textOf(c.call(makeString(c.pattern))), c.expected);
    }
}

ArgCall withText(const char16_t* text, int fieldWidth = 0, CVxChar fill = CVxChar(' '))
{
    return [=](const CVxString& pattern) { return pattern.arg(makeString(text), fieldWidth, fill); };
}

class CVxStringArgWarning : public LoggerTest { };

TEST(CVxStringArg, MarkerRules)
{
    expectArgResults({
        { u"%1 %2", withText(u"x"), u"x %2" },
        { u"x %2", withText(u"y"), u"x y" },
        { u"%2 %1", withText(u"x"), u"%2 x" },
        { u"%10 %1", withText(u"x"), u"%10 x" },
        { u"%9 %10", withText(u"x"), u"x %10" },
        { u"%123", withText(u"x"), u"x3" },
        { u"%%1", withText(u"x"), u"%x" },
        { u"%0", withText(u"x"), u"x" },
        { u"%99%99", withText(u"x"), u"xx" },
        { u"%L1 %1", withText(u"x"), u"%L1 x" },
        { u"a%1b%1c", withText(u""), u"abc" },
        { u"%1 %2", withText(u"%2"), u"%2 %2" },
        // Markers across the vector blocks of the '%' search, and at the very end.
        { u"abcdefg%1 %2 0123456789abcdef%1", withText(u"x"), u"abcdefgx %2 0123456789abcdefx" },
        { u"0123456789abcde%1", withText(u"xyz"), u"0123456789abcdexyz" },
    });
}

TEST(CVxStringArg, FieldWidthAndFill)
{
    expectArgResults({
        { u"%1%1", withText(u"ab", 3, CVxChar('*')), u"*ab*ab" },
        { u"%1", withText(u"ab", -4, CVxChar('.')), u"ab.." },
        { u"%1", withText(u"abcdef", 3), u"abcdef" },
        { u"[%1]", withText(u"", 2), u"[  ]" },
        { u"%1", [](const CVxString& p) { return p.arg(CVxChar(0x263a), 3); }, u"  \x263a" },
        { u"%1", [](const CVxString& p) { return p.arg('\xe9', -2, CVxChar('_')); }, u"\xe9_" },
    });
}

TEST(CVxStringArg, NumbersAndTheZeroRule)
{
    expectArgResults({
        { u"%1", [](const CVxString& p) { return p.arg(-5, 4, 10, CVxChar('0')); }, u"-005" },
        { u"%1", [](const CVxString& p) { return p.arg(5, 4, 10, CVxChar('0')); }, u"0005" },
        { u"%1", [](const CVxString& p) { return p.arg(-5, -4, 10, CVxChar('0')); }, u"-500" },
        { u"%1", [](const CVxString& p) { return p.arg(-5, 4, 10, CVxChar(' ')); }, u"  -5" },
        { u"%1", [](const CVxString& p) { return p.arg(-12345, 3, 10, CVxChar('0')); }, u"-12345" },
        { u"%1", [](const CVxString& p) { return p.arg(-1.5, 6, 'f', 1, CVxChar('0')); }, u"-001.5" },
        { u"%1", [](const CVxString& p) { return p.arg(0.25); }, u"0.25" },
        { u"%1", [](const CVxString& p) { return p.arg(1.0 / 3, 0, 'e', 2); }, u"3.33e-01" },
        { u"%1", [](const CVxString& p) { return p.arg(short(-7)); }, u"-7" },
        { u"%1", [](const CVxString& p) { return p.arg(static_cast<unsigned short>(65535), 0, 16); }, u"ffff" },
        { u"%1", [](const CVxString& p) { return p.arg(255u, 0, 2); }, u"11111111" },
        { u"%1", [](const CVxString& p) { return p.arg(LLONG_MIN); }, u"-9223372036854775808" },
        { u"%1", [](const CVxString& p) { return p.arg(ULLONG_MAX); }, u"18446744073709551615" },
        { u"%1", [](const CVxString& p) { return p.arg(7u, 3, 10, CVxChar('0')); }, u"007" },
        // A format that printf has no floating-point conversion for gives no text, not garbage.
        { u"[%1]", [](const CVxString& p) { return p.arg(1.0, 0, 'd'); }, u"[]" },
        // Outside base 10 a negative number is its 64-bit two's complement, so no sign is moved.
        { u"%1", [](const CVxString& p) { return p.arg(-1, 18, 16, CVxChar('0')); }, u"00ffffffffffffffff" },
    });
}

TEST(CVxStringArg, ChainedCallsFillTheMarkersInOrder)
{
    const CVxString pattern = makeString(u"%3: %1 of %2");
    EXPECT_EQ(textOf(pattern.arg(7).arg(makeString(u"ten")).arg('x')), u"x: 7 of ten");
}

TEST_F(CVxStringArgWarning, TemplateWithoutMarkerIsReturnedSharedWithAWarning)
{
    struct Case {
        const char16_t* pattern;
        std::function<CVxString(const CVxString&)> call;
        const char* warning;
    };
    const Case cases[] = {
        { u"100%", withText(u"x"), "CVxString::arg: Argument missing: 100%, x\n" },
        { u"0123456789abcdef%", withText(u"x"), "CVxString::arg: Argument missing: 0123456789abcdef%, x\n" },
        { u"%s%d", withText(u"%s"), "CVxString::arg: Argument missing: %s%d, %s\n" },
        { u"%L1", [](const CVxString& p) { return p.arg(CVxChar('c')); },
            "CVxString::arg: Argument missing: %L1, c\n" },
        { u"", [](const CVxString& p) { return p.arg('c'); }, "CVxString::arg: Argument missing: , c\n" },
        { u"%", [](const CVxString& p) { return p.arg(CVxString()); }, "CVxString::arg: Argument missing: %, \n" },
        { u"p", [](const CVxString& p) { return p.arg(1.5); }, "CVxString::arg: Argument missing: p, 1.5\n" },
        { u"p", [](const CVxString& p) { return p.arg(-5); }, "CVxString::arg: Argument missing:p,-5\n" },
        { u"p", [](const CVxString& p) { return p.arg(short(-5)); }, "CVxString::arg: Argument missing:p,-5\n" },
        { u"p", [](const CVxString& p) { return p.arg(ULLONG_MAX); },
            "CVxString::arg: Argument missing:p,18446744073709551615\n" },
        { u"p", [](const CVxString& p) { return p.arg(4294967295u, 0, 16); },
            "CVxString::arg: Argument missing:p,4294967295\n" },
    };
    for (const Case& c : cases) {
        const CVxString pattern = makeString(c.pattern);
        CVxString result;
        EXPECT_EQ(debugOutputOf([&] { result = c.call(pattern); }), c.warning);
        EXPECT_TRUE(result.isSharedWith(pattern)) << c.warning;
    }
}

TEST_F(CVxStringArgWarning, NullTemplateStaysNull)
{
    CVxString result;
    EXPECT_EQ(
        debugOutputOf([&] { result = CVxString().arg(makeString(u"x")); }), "CVxString::arg: Argument missing: , x\n");
    EXPECT_TRUE(result.isNull());
}

TEST_F(CVxStringArgWarning, MissingMarkerWarningsFollowTheLevel)
{
    VxSetLogLevel(1);
    const CVxString pattern = makeString(u"none");
    EXPECT_EQ(debugOutputOf([&] {
        pattern.arg(makeString(u"x"));
        pattern.arg(1.5);
        pattern.arg(3);
    }),
        "");
}

TEST(CVxStringArg, ResultIsOneExactBlock)
{
    CVxString result = makeString(u"<%1|%1>").arg(makeString(u"abc"), 5);
    EXPECT_EQ(textOf(result), u"<  abc|  abc>");
    EXPECT_EQ(result.capacity(), result.size());
    EXPECT_EQ(result.utf16()[result.size()], 0);
}

TEST(CVxStringArg, ResultBeyondTheLargestBlockIsFatal)
{
    const CVxString pattern = makeString(u"%1%1");
    EXPECT_DEATH(pattern.arg(makeString(u"x"), INT_MIN), "CVxString: Cannot allocate a block of");
    EXPECT_DEATH(pattern.arg(makeString(u"x"), 0x40000000), "CVxString: Cannot allocate a block of");
}

} // namespace
