/*
 * Evaluates each expression text through three separately created trees, one read as a general
 * value, one as a number and one as a colour, and requires equal results and equal log output. The
 * variables pass through a fixed sequence of states that change their kinds between evaluations,
 * while the trees live on, so whatever a tree remembers about kinds is put to the test. The three
 * trees are evaluated once each per step, which keeps their generators level.
 */
#include "CVxStoryboardExpression.h"
#include "VxExprNodes_p.h"

#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The typed reads type a tree by the kinds its named variables hold, and a tree without
// generators or warnings does not even look before it runs: each variable checks its kind as it
// is read. Whatever the variables do between two evaluations, the typed reads must answer what
// the general value answers, with the same generator draws and the same warnings.
class VxExprTypingTest : public StoryboardLogTest {
protected:
    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        // One constant seed makes the three trees of a text draw the same numbers; seeds taken
        // from node addresses could differ between them.
        m_previousSeeds = VxSetExpressionSeedSource([](const void*) { return std::int32_t(11); });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the base class tears down.
        VxSetExpressionSeedSource(m_previousSeeds);
        StoryboardLogTest::TearDown();
    }

    // The bit comparison lets a NaN match the same NaN, which == would refuse, and == lets 0.0
    // match -0.0, whose bits differ.
    static bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0 || x == y; }
    static bool sameBits(const SVxColor& x, const SVxColor& y)
    {
        const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; };
        return same(x.red, y.red) && same(x.green, y.green) && same(x.blue, y.blue) && same(x.alpha, y.alpha);
    }

private:
    VxExpressionSeedSource m_previousSeeds = nullptr;
};

// What the caller's variables look like at one evaluation.
struct SVariableState {
    const char* name;
    // Edits the map that the previous state left behind, so a state names only what it changes and
    // the order of the states matters.
    std::function<void(VxExprNamedVars&)> set;
    // False passes a null pointer in place of the map; the map keeps its contents for the states
    // that follow.
    bool withNamed;
    bool withBuiltins;
};

TEST_F(VxExprTypingTest, TypedReadsFollowVariablesThatChangeTheirKind)
{
    // No state sets "unknown", and "label" holds the text "7" throughout.
    const char* texts[] = {
        "tint",
        "fade",
        "tint * fade",
        "fade * tint + half",
        "tint - fade * 2",
        "fade / tint",
        "tint / 0.000001",
        "-tint",
        "-(fade - half)",
        "tint * (fade + 1) / (half - fade)",
        "tint * tint * tint",
        "min(tint, fade) + max(fade, half)",
        "pow(tint, 2) + pow(fade, 3) + pow(half, 0.5)",
        "mod(tint, fade)",
        "sqrt(tint) + sin(fade) + cos(half) + tan(tint)",
        "degreesToRadians(tint) * radiansToDegrees(fade)",
        "floor(tint * 10) / 10 + ceil(fade) + round(half) + trunc(-tint)",
        "exp(fade) - log(tint)",
        "tint * TIME / 1000 + TIMELINE_AR",
        "tint * sin(1) + C_PI",
        "unknown * tint",
        "label + tint",
        "label + label",
        // Generators and steps that warn: typed before they run.
        "random(tint)",
        "random(fade, tint) + half",
        "wiggle(1, tint) * fade",
        "wiggle(fade, 2) + tint",
        "random(tint) * wiggle(half, fade)",
        "sin(tint, 1) + half",
        "max(tint, fade, half) + 1",
        "random(tint, fade, half, 4)",
        "random() * tint",
        "wiggle(tint) * fade",
    };
    // The zero blue channel puts a zero divisor into "fade / tint".
    const SVxColor colours[] = { { 0.2f, 0.4f, 0.0f, 1.0f }, { 0.5f, 0.5f, 0.5f, 0.5f } };
    // Used for the first and the last state, so the trees also have to find their way back to the
    // kinds they began with.
    const auto firstKinds = [&](VxExprNamedVars& v) {
        v[CVxByteArray("tint")] = CVxVariant(colours[0]);
        v[CVxByteArray("fade")] = CVxVariant(0.5);
        v[CVxByteArray("half")] = CVxVariant(colours[1]);
    };
    const SVariableState states[] = {
        { "colour, number, colour", firstKinds, true, true },
        { "number, colour, number",
            [&](VxExprNamedVars& v) {
                v[CVxByteArray("tint")] = CVxVariant(2.0);
                v[CVxByteArray("fade")] = CVxVariant(colours[1]);
                // A float here, a double or an int elsewhere: the kinds of number vary too.
                v[CVxByteArray("half")] = CVxVariant(0.5f);
            },
            true, true },
        { "a colour changed in place",
            [&](VxExprNamedVars& v) {
                // Only tint changes its kind here, from number to colour. fade was a colour
                // already and merely gets another value, and half stays 0.5f.
                v[CVxByteArray("tint")] = CVxVariant(colours[1]);
                v[CVxByteArray("fade")] = CVxVariant(colours[0]);
            },
            true, true },
        { "absent, text, whole number",
            [](VxExprNamedVars& v) {
                v.erase(CVxByteArray("tint"));
                v[CVxByteArray("fade")] = CVxVariant(CVxString("3"));
                // An int, which stays in place until the last state sets half to a colour again.
                v[CVxByteArray("half")] = CVxVariant(3);
            },
            true, true },
        { "colour again, text that is no number",
            [&](VxExprNamedVars& v) {
                v[CVxByteArray("tint")] = CVxVariant(colours[0]);
                v[CVxByteArray("fade")] = CVxVariant(CVxString("x"));
            },
            true, true },
        { "no named map", [](VxExprNamedVars&) {}, false, true },
        { "no built-in map", [](VxExprNamedVars& v) { v[CVxByteArray("fade")] = CVxVariant(0.25); }, true, false },
        { "the first kinds again", firstKinds, true, true },
    };

    for (const char* text : texts) {
        for (const int flags : { 0, int(CVxStoryboardExpression::StableRandom) }) {
            SCOPED_TRACE(std::string(text) + (flags ? " stable" : ""));
            // A shared tree would not do: each evaluation of an unstable generator may draw
            // further numbers, so the second read would differ from the first.
            const auto general = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
            const auto number = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
            const auto colour = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
            ASSERT_TRUE(general && number && colour);
            VxExprNamedVars named;
            named[CVxByteArray("label")] = CVxVariant(CVxString("7"));
            VxExprBuiltinVars builtins;
            SetExpressionBuiltinVar(builtins, VxExprVarTimelineAspectRatio, 1.5);
            double time = 0;
            // Every state twice: once right after the change, once with the kinds it left.
            for (const SVariableState& state : states) {
                state.set(named);
                for (int repeat = 0; repeat < 2; ++repeat) {
                    SCOPED_TRACE(std::string(state.name) + (repeat ? ", again" : ""));
                    // Time grows across the states, from 270 to 4320 over the sixteen evaluations,
                    // so wiggles of frequency 1 cross several segments.
                    time += 270;
                    SetExpressionBuiltinVar(builtins, VxExprVarTime, time);
                    const SVxExprEvalContext context { state.withBuiltins ? &builtins : nullptr,
                        state.withNamed ? &named : nullptr };
                    // Drops earlier messages, so that the next take holds those of the general
                    // evaluation alone.
                    takeLog();
                    const CVxVariant value = general->Evaluate(context);
                    const std::string generalLog = takeLog();
                    // The number read has to agree with the conversion of the general value even
                    // when that value is a colour or text.
                    EXPECT_TRUE(sameBits(number->EvaluateNumber(context), value.toDouble()));
                    EXPECT_EQ(takeLog(), generalLog);
                    // A result that is no colour is expected to read as a default colour, not as a
                    // grey made from the number.
                    const SVxColor expected = value.type() == CVxVariant::Color ? value.toColor() : SVxColor();
                    EXPECT_TRUE(sameBits(colour->EvaluateColor(context), expected));
                    EXPECT_EQ(takeLog(), generalLog);
                }
            }
        }
    }
}

} // namespace
