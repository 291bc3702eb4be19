/*
 * Checks the expression language from text to value: parsing, constant folding, the function
 * table, variables, colours and the nesting limit. A test creates an expression from text,
 * evaluates it against a context that points to a map of builtin and a map of named variables, and
 * compares the value and often the log as well. The log is shared by everything a test does and
 * takeLog() empties it, so tests take it before a step whose warnings they want to see alone. The
 * last fixture repeats number reading under two numeric locales.
 */
#include "CVxStoryboardExpression.h"
#include "VxExprNodes_p.h"

#include "NumericLocale.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

class CVxStoryboardExpressionTest : public StoryboardLogTest {
protected:
    // Text that doesn't parse fails the test here without stopping it, and an empty variant is
    // returned, so a table loop goes on to its next case. The default context has no maps.
    static CVxVariant evaluate(const std::string& text, const SVxExprEvalContext& context = {})
    {
        const auto expression = CVxStoryboardExpression::Create(CVxByteArray(text.c_str()), 0);
        EXPECT_TRUE(expression) << text;
        return expression ? expression->Evaluate(context) : CVxVariant();
    }
    // Converting to a number hides the type of the result, so tests that care whether it is a text
    // or a colour call evaluate() instead.
    static double valueOf(const std::string& text, const SVxExprEvalContext& context = {})
    {
        return evaluate(text, context).toDouble();
    }
};

TEST_F(CVxStoryboardExpressionTest, ArithmeticFollowsPrecedenceAndAssociativity)
{
    // Division by something too close to zero gives 0 rather than infinity: 1e-13 is already too
    // small, 1e-11 still divides. Such numbers are written out in full because the language has no
    // exponents.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "1 - 2 * 3 + 4", -1 },
        { "8 / 2 / 2", 2 },
        { "8 / 2 * 4", 16 },
        { "2 - 3 - 4", -5 },
        { "-2 * 3", -6 },
        { "2 * -3 - 1", -7 },
        { "1 + + 2", 3 },
        { "- - 2", 2 },
        { "-(1 + 2) * 2", -6 },
        { "(1 + 2) * (3 - 1)", 6 },
        { "max((1), 2)", 2 },
        { "max(1, -2 * 3)", 1 },
        { "C_PI", kPi },
        { "C_E * 2", 2 * kE },
        { ".5 + 1.", 1.5 },
        { "  7\t\n", 7 },
        { "1 / 0", 0 },
        { "1 / 0.0000000000001", 0 },
        { "1 / 0.00000000001", 1e11 },
        { "2 / -0", 0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(c.text), c.value) << c.text;
}

TEST_F(CVxStoryboardExpressionTest, FunctionsOfTheTable)
{
    // Halves round away from zero, so -2.5 gives -3, while trunc goes towards zero and floor
    // downwards. mod takes the sign of its first argument: -7 = -2 * 3 - 1, hence -1.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "sin(1)", std::sin(1.0) },
        { "cos(1)", std::cos(1.0) },
        { "tan(1)", std::tan(1.0) },
        { "degreesToRadians(180)", kPi },
        { "radiansToDegrees(C_PI)", 180 },
        { "exp(1)", kE },
        { "log(C_E)", 1 },
        { "pow(2, 10)", 1024 },
        { "pow(1.1, 2)", 1.1 * 1.1 },
        { "pow(1.1, 3)", 1.1 * 1.1 * 1.1 },
        { "pow(2, 0.5)", std::sqrt(2.0) },
        { "sqrt(16)", 4 },
        { "floor(-1.5)", -2 },
        { "ceil(-1.5)", -1 },
        { "round(2.5)", 3 },
        { "round(-2.5)", -3 },
        { "trunc(-1.7)", -1 },
        { "mod(-7, 3)", -1 },
        { "mod(7.5, 2)", 1.5 },
        { "min(3, 2)", 2 },
        { "max(3, 2)", 3 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(c.text), c.value) << c.text;
    // NaN is unequal to itself, so this case can't stand in the table.
    EXPECT_TRUE(std::isnan(valueOf("sqrt(-1)")));
    // Covers all calls above, the square root of a negative number included: it gives NaN without
    // a warning.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(CVxStoryboardExpressionTest, MalformedTextIsRefusedWithItsWarning)
{
    // An empty warning is found in any log, even an empty one, so those rows check the refusal
    // alone.
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        { "", "" },
        { "(", "" },
        { "1 )", "" },
        { "1 2", "" },
        { "1 +", "" },
        { "(a , b)", "" },
        { "sin 1", "" },
        { "1e5", "" },
        { "1.2.3", "Expression: Found more than one decimal point in a number!" },
        { "__", "Expression: Identifier with only underscore is illegal!" },
        { "2 ^ 3", "Expression: Invalid character ^" },
        { "x == 1", "Expression: Invalid character =" },
        { "\"text\"", "Expression: Invalid character \"" },
        { "1 \xc3\xa9", "Expression: Invalid character" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops what the previous case logged, which could otherwise satisfy this one.
        takeLog();
        EXPECT_FALSE(CVxStoryboardExpression::Create(CVxByteArray(c.text), 0));
        EXPECT_NE(takeLog().find(c.warning), std::string::npos);
    }
}

TEST_F(CVxStoryboardExpressionTest, ConstantPartsAreFoldedOnce)
{
    // A wrong argument count inside a constant part is found while folding, once.
    const auto folded = CVxStoryboardExpression::Create(CVxByteArray("sin(1, 2) + 1"), 0);
    // A wrong argument count doesn't refuse the text: the call counts as 0, so the whole gives 0 +
    // 1 = 1.
    ASSERT_TRUE(folded);
    EXPECT_NE(takeLog().find("Expression: Invalid function or parameter count!"), std::string::npos);
    EXPECT_EQ(folded->Evaluate({}).toDouble(), 1);
    EXPECT_EQ(folded->Evaluate({}).toDouble(), 1);
    // The warning was taken right after creation, so an empty log here means that neither
    // evaluation ran the call again.
    EXPECT_TRUE(takeLog().empty());

    // Generators are never folded: the warning comes with every evaluation.
    for (const char* text : { "random() + 1", "wiggle(1) + 1", "1 + sin" }) {
        SCOPED_TRACE(text);
        const auto expression = CVxStoryboardExpression::Create(CVxByteArray(text), 0);
        ASSERT_TRUE(expression);
        // A function name without parentheses acts as a constant call: it warns at creation and
        // stays silent afterwards, the reverse of the two generator calls.
        const bool foldedCall = std::string(text) == "1 + sin";
        EXPECT_EQ(takeLog().empty(), !foldedCall);
        // The map is empty but present. Without one, wiggle warns even with the right number of
        // arguments, which would hide what is tested here.
        const VxExprBuiltinVars builtins;
        EXPECT_EQ(expression->Evaluate({ &builtins, nullptr }).toDouble(), 1);
        EXPECT_EQ(takeLog().empty(), foldedCall);
    }
}

TEST_F(CVxStoryboardExpressionTest, VariablesComeFromTheCallersMaps)
{
    VxExprBuiltinVars builtins;
    SetExpressionBuiltinVar(builtins, VxExprVarTime, 250);
    SetExpressionBuiltinVar(builtins, VxExprVarTimelineAspectRatio, 1.5);
    VxExprNamedVars named;
    named[CVxByteArray("speed")] = CVxVariant(4);
    named[CVxByteArray("_a1")] = CVxVariant(0.5f);
    named[CVxByteArray("label")] = CVxVariant(CVxString("ab"));
    named[CVxByteArray("suffix")] = CVxVariant(CVxString("cd"));
    named[CVxByteArray("digits")] = CVxVariant(CVxString("10"));
    const SVxExprEvalContext context { &builtins, &named };

    // Without a map a variable reads as 0, the same as a name that its map doesn't hold.
    EXPECT_EQ(valueOf("TIME"), 0);
    EXPECT_EQ(valueOf("(TIME)", context), 250);
    EXPECT_EQ(valueOf("TIMELINE_AR * 2", context), 3);
    // 250 * 4 + 0.5 = 1000.5, with an int, a float and a builtin value in one sum.
    EXPECT_EQ(valueOf("TIME * speed + _a1", context), 1000.5);
    EXPECT_EQ(valueOf("speed"), 0);
    EXPECT_EQ(valueOf("unknown + 1", context), 1);
    // An identifier that was not set reads as 0.
    EXPECT_EQ(GetExpressionBuiltinVar(builtins, 7), 0);

    const CVxVariant text = evaluate("label", context);
    // A name standing alone passes its variant on unchanged, so a text stays a text. Two texts are
    // joined by +.
    ASSERT_EQ(text.type(), CVxVariant::String);
    EXPECT_EQ(text.toString(), CVxString("ab"));
    const CVxVariant joined = evaluate("label + suffix", context);
    ASSERT_EQ(joined.type(), CVxVariant::String);
    EXPECT_EQ(joined.toString(), CVxString("abcd"));
    // A text meets a number as the number it reads as.
    EXPECT_EQ(valueOf("digits + 5", context), 15);
    // "ab" doesn't read as a number and counts as 0.
    EXPECT_EQ(valueOf("label * 2", context), 0);

    takeLog();
    // The argument count is right, but there are no builtin variables for wiggle to work from: it
    // gives 0 and the same warning as a wrong count.
    EXPECT_EQ(valueOf("wiggle(2, 10)"), 0);
    EXPECT_NE(takeLog().find("Expression: Invalid function or parameter count!"), std::string::npos);
}

// One expression evaluated again and again remembers where its names were: each evaluation must
// still read what the map holds now, whatever happened to it in between.
TEST_F(CVxStoryboardExpressionTest, AReusedExpressionReadsTheMapAsItIsNow)
{
    const auto expression = CVxStoryboardExpression::Create(CVxByteArray("fade * 10"), 0);
    ASSERT_TRUE(expression);
    // Held by pointer so that the last step can destroy the map and build another at the same
    // address.
    auto named = std::make_unique<VxExprNamedVars>();
    (*named)[CVxByteArray("fade")] = CVxVariant(0.5);
    // Holds the same name with another value, so that a place remembered from one map and used for
    // the other gives a wrong number.
    VxExprNamedVars other;
    other[CVxByteArray("fade")] = CVxVariant(0.25);
    const auto read = [&](const VxExprNamedVars& map) {
        return expression->EvaluateNumber(SVxExprEvalContext { nullptr, &map });
    };
    ASSERT_EQ(read(*named), 5);

    // The steps build on each other and can't be reordered: the rehash expects the 2 stored just
    // before it, and the last removal needs the 3 from the colliding step.
    const struct {
        const char* step;
        std::function<void()> change;
        double expected;
    } steps[] = {
        { "changed", [&] { (*named)[CVxByteArray("fade")] = CVxVariant(0.75); }, 7.5 },
        { "removed", [&] { named->erase(CVxByteArray("fade")); }, 0 },
        { "added again", [&] { (*named)[CVxByteArray("fade")] = CVxVariant(2); }, 20 },
        { "after a rehash",
            [&] {
                // Enough new names to make the table grow and rebuild its buckets. The value of
                // "fade" is not touched, so the result stays 20.
                for (int i = 0; i < 200; ++i)
                    (*named)[CVxByteArray(("v" + std::to_string(i)).c_str())] = CVxVariant(i);
            },
            20 },
        // Every name in one bucket: the read must step past the others.
        { "among colliding names",
            [&] {
                // Must come before the rehash. At the default load factor of 1, the 201 names
                // would need at least 201 buckets, and the table would refuse to shrink.
                named->max_load_factor(1000);
                named->rehash(1);
                (*named)[CVxByteArray("fade")] = CVxVariant(3);
            },
            30 },
        { "removed among colliding names", [&] { named->erase(CVxByteArray("fade")); }, 0 },
        // A new map may take the old one's place in memory.
        { "in a map built where the old one was",
            [&] {
                // The address stays the same while the contents are new, so comparing map
                // addresses is not enough to tell that a remembered place is stale. The pointer
                // again owns one live map, which it destroys as usual.
                named->~VxExprNamedVars();
                new (named.get()) VxExprNamedVars { { CVxByteArray("fade"), CVxVariant(0.1) } };
            },
            1 },
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_DOUBLE_EQ(read(*named), s.expected) << s.step;
        // Another map, then this one again, each with its own value.
        EXPECT_DOUBLE_EQ(read(other), 2.5) << s.step;
        EXPECT_DOUBLE_EQ(read(*named), s.expected) << s.step;
    }

    // The same holds for a colour read and a variable that changes its type.
    const auto tinted = CVxStoryboardExpression::Create(CVxByteArray("tint * fade"), 0);
    ASSERT_TRUE(tinted);
    VxExprNamedVars colours;
    colours[CVxByteArray("tint")] = CVxVariant(SVxColor { 1, 0.5f, 0.25f, 1 });
    colours[CVxByteArray("fade")] = CVxVariant(0.5);
    const SVxExprEvalContext context { nullptr, &colours };
    // Green is 0.5 * 0.5 = 0.25. Below, each operand changes its type in turn: 0.5 * 2 = 1 for two
    // colours, then the number 0.5 times the colour's 2. With "tint" gone, 0 * 2 gives 0.
    EXPECT_FLOAT_EQ(tinted->EvaluateColor(context).green, 0.25f);
    colours[CVxByteArray("fade")] = CVxVariant(SVxColor { 2, 2, 2, 2 });
    EXPECT_FLOAT_EQ(tinted->EvaluateColor(context).green, 1.0f);
    colours[CVxByteArray("tint")] = CVxVariant(0.5);
    EXPECT_FLOAT_EQ(tinted->EvaluateColor(context).green, 1.0f);
    colours.erase(CVxByteArray("tint"));
    EXPECT_FLOAT_EQ(tinted->EvaluateColor(context).green, 0.0f);
}

TEST_F(CVxStoryboardExpressionTest, ColoursAreComputedComponentByComponent)
{
    VxExprNamedVars named;
    named[CVxByteArray("tint")] = CVxVariant(SVxColor { 0.2f, 0.4f, 0.0f, 1.0f });
    named[CVxByteArray("half")] = CVxVariant(SVxColor { 0.5f, 0.5f, 0.5f, 0.5f });
    named[CVxByteArray("level")] = CVxVariant(0.5);
    const SVxExprEvalContext context { nullptr, &named };
    // A number beside a colour acts on all four components, alpha too, and nothing is clamped: 2 *
    // tint has alpha 2, -tint has alpha -1. The smallest divisor is larger here than for plain
    // numbers: 0.000001 already gives 0, though a number can be divided by 1e-11.
    const struct {
        const char* text;
        SVxColor color;
    } cases[] = {
        { "tint * level", { 0.1f, 0.2f, 0.0f, 0.5f } },
        { "2 * tint", { 0.4f, 0.8f, 0.0f, 2.0f } },
        { "1 - tint", { 0.8f, 0.6f, 1.0f, 0.0f } },
        { "tint + half", { 0.7f, 0.9f, 0.5f, 1.5f } },
        { "-tint", { -0.2f, -0.4f, 0.0f, -1.0f } },
        // A divisor component this small divides to 0, and so does a small scalar.
        { "half / tint", { 2.5f, 1.25f, 0.0f, 0.5f } },
        { "tint / 0.000001", { 0, 0, 0, 0 } },
        { "min(tint, 0.3)", { 0.2f, 0.3f, 0.0f, 0.3f } },
        { "max(tint, half)", { 0.5f, 0.5f, 0.5f, 1.0f } },
        { "sqrt(half * half)", { 0.5f, 0.5f, 0.5f, 0.5f } },
        { "pow(half, 2)", { 0.25f, 0.25f, 0.25f, 0.25f } },
        { "degreesToRadians(half * 360)", { 3.1415927f, 3.1415927f, 3.1415927f, 3.1415927f } },
    };
    for (const auto& c : cases) {
        const CVxVariant value = evaluate(c.text, context);
        // Checked first, so that a result of another type isn't read as a colour.
        ASSERT_EQ(value.type(), CVxVariant::Color) << c.text;
        const SVxColor color = value.toColor();
        EXPECT_FLOAT_EQ(color.red, c.color.red) << c.text;
        EXPECT_FLOAT_EQ(color.green, c.color.green) << c.text;
        EXPECT_FLOAT_EQ(color.blue, c.color.blue) << c.text;
        EXPECT_FLOAT_EQ(color.alpha, c.color.alpha) << c.text;
    }
}

// The typed reads take a shorter way through trees of numbers; they must see what the variant sees,
// generator draws and warnings included.
TEST_F(CVxStoryboardExpressionTest, TypedReadsAnswerWhatTheVariantAnswers)
{
    // A constant seed makes separately created expressions draw the same random values. Without it
    // the three results below could not be compared.
    const VxExpressionSeedSource previous = VxSetExpressionSeedSource([](const void*) { return std::int32_t(7); });
    VxExprBuiltinVars builtins;
    SetExpressionBuiltinVar(builtins, VxExprVarTimelineAspectRatio, 1.5);
    VxExprNamedVars named;
    named[CVxByteArray("tint")] = CVxVariant(SVxColor { 0.2f, 0.4f, 0.0f, 1.0f });
    named[CVxByteArray("level")] = CVxVariant(0.5);
    named[CVxByteArray("label")] = CVxVariant(CVxString("12"));
    // Mixes pure number trees with colours, texts, wrong argument counts and unknown names, so
    // that both the shorter way and the general one are taken.
    const char* texts[] = {
        "50 + 40 * sin(TIME * 0.00628)",
        "wiggle(2, 30) + TIME / 100",
        "random(10, 20) * random(TIME)",
        "pow(TIME, 2) - pow(TIME, 0.5) - mod(TIME, 7) + min(TIME, 3) / max(TIMELINE_AR, 0)",
        "-TIME / (TIME - TIME)",
        "sin(TIME, 1) + random(1, 2, 3) + wiggle(TIME)",
        "floor(TIME / 3) + ceil(-TIME) + round(TIME) + trunc(TIME) + exp(TIME / 10000) + log(TIME)",
        "sqrt(TIME) + tan(TIME) + cos(TIME) + radiansToDegrees(degreesToRadians(TIME))",
        "tint * level + wiggle(1, tint)",
        "label + TIME",
        "label",
        "random(tint)",
        "unknown * TIME",
    };
    // The extremes matter: 1e300 squared overflows to infinity, -5 gives NaN under a root or a
    // logarithm, and NaN itself must come through alike.
    const double times[] = { 0, 40, 520, 1999, 1e300, -5, std::numeric_limits<double>::quiet_NaN() };
    // The byte comparison lets a NaN equal the same NaN, and == lets 0 equal -0. Either one alone
    // would report a false difference.
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0 || x == y; };
    for (const char* text : texts) {
        for (const int flags : { 0, int(CVxStoryboardExpression::StableRandom) }) {
            for (const bool withVars : { false, true }) {
                SCOPED_TRACE(std::string(text) + (flags ? " stable" : "") + (withVars ? " with variables" : ""));
                // One expression for each kind of read. A single one read three times would draw
                // from its generators three times and give different values.
                const auto variant = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
                const auto number = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
                const auto colour = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
                ASSERT_TRUE(variant && number && colour);
                // Holds pointers to the maps, so the time set in the loop below is seen without
                // building a new context.
                const SVxExprEvalContext context
                    = withVars ? SVxExprEvalContext { &builtins, &named } : SVxExprEvalContext {};
                for (const double time : times) {
                    SetExpressionBuiltinVar(builtins, VxExprVarTime, time);
                    takeLog();
                    const CVxVariant value = variant->Evaluate(context);
                    // Must be taken before the next read, so that each typed read is compared by
                    // the warnings it gave itself.
                    const std::string variantLog = takeLog();
                    EXPECT_TRUE(same(number->EvaluateNumber(context), value.toDouble())) << time;
                    EXPECT_EQ(takeLog(), variantLog);
                    // A result that is not a colour, a number or a text for example, must read as
                    // the default colour.
                    const SVxColor expected = value.type() == CVxVariant::Color ? value.toColor() : SVxColor();
                    const SVxColor actual = colour->EvaluateColor(context);
                    EXPECT_TRUE(same(actual.red, expected.red) && same(actual.green, expected.green)
                        && same(actual.blue, expected.blue) && same(actual.alpha, expected.alpha))
                        << time;
                    EXPECT_EQ(takeLog(), variantLog);
                }
            }
        }
    }
    // The seed source outlives the test, so the earlier one is put back for those that follow.
    VxSetExpressionSeedSource(previous);
}

// Text of any depth makes a tree no deeper than the limit, so that folding, evaluating and
// destroying it stay within the stack.
TEST_F(CVxStoryboardExpressionTest, NestingBeyondTheLimitIsRefused)
{
    const auto repeated = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // One level more than allowed. The chains of + and * have no brackets, but each operator takes
    // the whole left part as its operand, so their trees grow just as deep.
    const int deep = CVxStoryboardExpression::kMaxNestingDepth + 1;
    const std::string refused[] = {
        repeated("(", deep) + "1" + repeated(")", deep),
        repeated("-", deep) + "1",
        repeated("sin(", deep) + "1" + repeated(")", deep),
        "1" + repeated("+1", deep),
        "TIME" + repeated("*TIME", deep),
        repeated("(", 200000) + "1" + repeated(")", 200000),
        repeated("- ", 200000) + "1",
        "1" + repeated("+1", 200000),
    };
    for (const std::string& text : refused) {
        // The longest text has 400001 characters, so the trace shows just the beginning.
        SCOPED_TRACE(text.substr(0, 40));
        takeLog();
        EXPECT_FALSE(CVxStoryboardExpression::Create(CVxByteArray(text.c_str()), 0));
        EXPECT_NE(takeLog().find("Expression: "), std::string::npos);
    }

    // Stays a little under the limit rather than exactly at it.
    const int allowed = CVxStoryboardExpression::kMaxNestingDepth - 10;
    EXPECT_EQ(valueOf(repeated("(", allowed) + "1" + repeated(")", allowed)), 1);
    // An even number of signs cancels out, so 200 of them leave 1. The sum below has the leading 1
    // and 200 more, 201.
    EXPECT_EQ(valueOf(repeated("-", 200) + "1"), 1);
    EXPECT_EQ(valueOf("1" + repeated("+1", 200)), 201);
}

class ExpressionNumberTest : public CVxStoryboardExpressionTest, public ::testing::WithParamInterface<ENumericLocale> {
protected:
    // The base is set up first and torn down last. TearDown goes back to the C locale before that,
    // so the German case doesn't leave its setting behind.
    void SetUp() override
    {
        CVxStoryboardExpressionTest::SetUp();
        UseNumericLocale(GetParam());
    }
    void TearDown() override
    {
        UseNumericLocale(ENumericLocale::C);
        CVxStoryboardExpressionTest::TearDown();
    }
};

// German writes a decimal comma. A conversion that followed the locale would stop at the point,
// read 1.5 as 1 and give 2 instead of 3. The variable checks the same for a text turned into a
// number during evaluation.
TEST_P(ExpressionNumberTest, NumbersReadWithAPointInEveryLocale)
{
    EXPECT_EQ(valueOf("1.5 * 2"), 3);
    EXPECT_EQ(valueOf("0.25 + .25"), 0.5);
    VxExprNamedVars named;
    named[CVxByteArray("text")] = CVxVariant(CVxString("2.5"));
    EXPECT_EQ(valueOf("text * 2", { nullptr, &named }), 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, ExpressionNumberTest, ::testing::Values(ENumericLocale::C, ENumericLocale::German),
    [](const ::testing::TestParamInfo<ENumericLocale>& info) { return NumericLocaleName(info.param); });

} // namespace
