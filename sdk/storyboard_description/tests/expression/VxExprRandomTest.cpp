/*
 * Compares the generator nodes of random and wiggle, draw for draw, with a generator written
 * independently here. The fixture installs a fixed seed source before a test builds its
 * expressions and puts the former source back afterwards, so node and reference start from the
 * same state. A test then advances its reference once for each draw the node is expected to make,
 * so the order of evaluations is part of what is checked. The seed test at the address rule runs
 * without the fixture and so depends on that source having been put back.
 */
#include "CVxStoryboardExpression.h"
#include "VxExprNodes_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// The minimal standard generator written the plain way, as the reference of the node's own.
class CReferenceGenerator {
public:
    // The seed has to lie in 1 to 2147483646: from 0 the state would stay 0 for good.
    explicit CReferenceGenerator(std::int64_t seed)
        : m_state(seed)
    {
    }
    float next()
    {
        // The product reaches about 3.6e13, which is why the state has 64 bits.
        m_state = m_state * 16807 % 2147483647;
        // States run from 1 to 2147483646, so subtracting 1 makes both 0 and 1 reachable. Seed 1
        // steps to 16807 and gives 16806 / 2147483645, about 0.0000078. The rounding to float is
        // part of the expected result.
        return float(double(m_state - 1) / 2147483645.0);
    }

private:
    std::int64_t m_state;
};

// Every generator node of the test starts from seed 1, or from 1, 2, 3, ... in creation order.
class VxExprRandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call hands back the source it replaces, which TearDown needs.
        m_previous = VxSetExpressionSeedSource([](const void*) { return std::int32_t(1); });
    }
    // Also undoes a source that a test body installed over the one from SetUp.
    void TearDown() override { VxSetExpressionSeedSource(m_previous); }

    static std::unique_ptr<CVxStoryboardExpression> create(const char* text, int flags = 0)
    {
        // A text that fails to parse is reported here, but null is still returned, so a caller
        // that dereferences it crashes.
        auto expression = CVxStoryboardExpression::Create(CVxByteArray(text), flags);
        EXPECT_TRUE(expression) << text;
        return expression;
    }
    double at(CVxStoryboardExpression& expression, double time)
    {
        // Only TIME is overwritten; the map itself lives on between the calls of one test.
        SetExpressionBuiltinVar(m_builtins, VxExprVarTime, time);
        return expression.Evaluate({ &m_builtins, nullptr }).toDouble();
    }

private:
    VxExpressionSeedSource m_previous = nullptr;
    VxExprBuiltinVars m_builtins;
};

TEST_F(VxExprRandomTest, RandomDrawsFromTheMinimalStandardGenerator)
{
    const auto unstable = create("random(10)");
    const auto ranged = create("random(5, 15)");
    CReferenceGenerator reference(1);
    CReferenceGenerator rangedReference(1);
    for (int i = 0; i < 1000; ++i) {
        const double value = unstable->Evaluate({}).toDouble();
        // The draw is a float, is scaled in double and is rounded to float again. The comparison
        // is exact, so each of these roundings has to match.
        EXPECT_EQ(value, double(float(10.0 * double(reference.next()))));
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 10);
        // The two-argument form scales by the span, 15 - 5 = 10, and then adds the lower bound.
        EXPECT_EQ(ranged->Evaluate({}).toDouble(), double(float(10.0 * double(rangedReference.next()) + 5)));
    }

    const auto stable = create("random(10)", CVxStoryboardExpression::StableRandom);
    const double first = stable->Evaluate({}).toDouble();
    EXPECT_EQ(first, double(float(10.0 * double(CReferenceGenerator(1).next()))));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stable->Evaluate({}).toDouble(), first);
}

TEST_F(VxExprRandomTest, ColourArgumentsDrawOncePerComponent)
{
    VxExprNamedVars named;
    // Four different bounds reveal a component that was scaled by another one's bound.
    named[CVxByteArray("top")] = CVxVariant(SVxColor { 1, 2, 3, 4 });
    const SVxExprEvalContext context { nullptr, &named };

    const SVxColor drawn = create("random(top)")->Evaluate(context).toColor();
    CReferenceGenerator reference(1);
    EXPECT_EQ(drawn.red, 1 * reference.next());
    EXPECT_EQ(drawn.green, float(2.0 * double(reference.next())));
    EXPECT_EQ(drawn.blue, float(3.0 * double(reference.next())));
    EXPECT_EQ(drawn.alpha, float(4.0 * double(reference.next())));

    // Stable: the first draw serves every component.
    const SVxColor stable = create("random(top)", CVxStoryboardExpression::StableRandom)->Evaluate(context).toColor();
    const float value = CReferenceGenerator(1).next();
    EXPECT_EQ(stable.red, value);
    EXPECT_EQ(stable.alpha, float(4.0 * double(value)));
}

TEST_F(VxExprRandomTest, EachGeneratorNodeHasItsOwnState)
{
    // With the fixture's constant seed both nodes would draw the same number and the difference
    // would be 0.
    VxSetExpressionSeedSource([](const void*) {
        static std::int32_t seed = 0;
        return ++seed;
    });
    const auto expression = create("random(1) - random(1)");
    EXPECT_NE(expression->Evaluate({}).toDouble(), 0);
}

// Without a seed source the seed comes from the node's address: one of the states 1 to 16.
TEST(VxExprRandomSeed, TheAddressRuleGivesOneOfSixteenSeeds)
{
    std::set<float> firstDraws;
    for (std::int64_t seed = 1; seed <= 16; ++seed)
        firstDraws.insert(CReferenceGenerator(seed).next());
    // Keeping the expressions alive stops the allocator from handing out the same address, and so
    // the same seed, again and again.
    std::vector<std::unique_ptr<CVxStoryboardExpression>> kept;
    for (int i = 0; i < 40; ++i) {
        kept.push_back(
            CVxStoryboardExpression::Create(CVxByteArray("random(1)"), CVxStoryboardExpression::StableRandom));
        EXPECT_EQ(firstDraws.count(float(kept.back()->Evaluate({}).toDouble())), 1u);
    }
}

TEST_F(VxExprRandomTest, WiggleWalksStraightWithinASegmentAndOnFromItsEnd)
{
    const auto wiggle = create("wiggle(1, 5)");
    CReferenceGenerator reference(1);
    // Maps a draw from 0..1 to -1..1 and scales it by the amplitude. The first draw of seed 1 is
    // nearly 0, so the walk starts close to -5.
    const double start = (2.0 * double(reference.next()) - 1.0) * 5;
    const double end = (2.0 * double(reference.next()) - 1.0) * 5;

    EXPECT_EQ(at(*wiggle, 0), double(float(start)));
    EXPECT_NEAR(at(*wiggle, 500), (start + end) / 2, 1e-5);
    EXPECT_NEAR(at(*wiggle, 999), start + 0.999 * (end - start), 1e-5);
    // The next segment starts where this one ended.
    EXPECT_NEAR(at(*wiggle, 1000), end, 1e-5);
    // Steps of 37 do not divide the 1000 ms segment, so the samples fall at shifting places in it.
    for (double time = 0; time < 10000; time += 37) {
        const double value = at(*wiggle, time);
        EXPECT_LE(std::fabs(value), 5.0) << time;
    }
    // Negative times read as 0: the first segment again, from a new start.
    const double again = at(*wiggle, -50);
    EXPECT_LE(std::fabs(again), 5.0);
}

TEST_F(VxExprRandomTest, StableWiggleKeepsItsTwoDraws)
{
    const auto wiggle = create("wiggle(2, 10)", CVxStoryboardExpression::StableRandom);
    CReferenceGenerator reference(1);
    const double first = (2.0 * double(reference.next()) - 1.0) * 10;
    const double second = (2.0 * double(reference.next()) - 1.0) * 10;
    // Segments of 500 ms: there and back between the same two values.
    EXPECT_EQ(at(*wiggle, 0), double(float(first)));
    EXPECT_NEAR(at(*wiggle, 500), second, 1e-5);
    EXPECT_NEAR(at(*wiggle, 750), (first + second) / 2, 1e-5);
    // Reading 250 after 750 goes back in time and still gives the midpoint, so the stable form
    // depends on the time alone.
    EXPECT_NEAR(at(*wiggle, 250), (first + second) / 2, 1e-5);
}

TEST_F(VxExprRandomTest, HostileArgumentsGiveAValueWithoutFault)
{
    const char* texts[]
        = { "wiggle(0, -3)", "wiggle(1 / 0, 5)", "wiggle(-1, 1000000)", "wiggle(1000000000, 1)", "random(-1, -2)" };
    for (const char* text : texts) {
        const auto expression = create(text);
        // The results are dropped: what counts is that evaluation returns for huge, infinite and
        // NaN times.
        for (const double time : { 0.0, 1.0, 1e300, -1e300, std::nan(""), HUGE_VAL })
            at(*expression, time);
    }
    EXPECT_EQ(at(*create("wiggle(0, -3)"), 123), 0);
}

} // namespace
