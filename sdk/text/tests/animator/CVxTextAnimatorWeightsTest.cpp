#include "CVxTextAnimator.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using RangeSelector = CVxTextAnimator::RangeSelector;
using Configure = std::function<void(RangeSelector&)>;

constexpr float kAbsent = -1;

struct SSelectorSpec {
    float start;
    float end;
    Configure configure;
};

// The weights of the layout's glyphs in index order, kAbsent for a glyph the map leaves out.
std::vector<float> WeightsOf(CVxTextLayout* layout, const std::vector<SSelectorSpec>& selectors)
{
    CVxTextAnimator animator;
    for (const SSelectorSpec& spec : selectors) {
        auto* selector = new RangeSelector(spec.start, spec.end);
        if (spec.configure)
            spec.configure(*selector);
        animator.addSelector(selector);
    }
    VxGlyphWeightMap weights;
    animator.computeGlyphWeights(layout, weights);
    std::vector<float> result;
    for (const SVxGlyphKey& key : layout->getGlyphIndex().glyphs) {
        const auto found = weights.find(key);
        result.push_back(found != weights.end() ? found->second : kAbsent);
    }
    EXPECT_LE(weights.size(), result.size()) << "a weight for a key that is no glyph";
    return result;
}

::testing::AssertionResult WeightsAre(const std::vector<float>& got, const std::vector<float>& want)
{
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = std::fabs(got[i] - want[i]) <= 1e-4f;
    if (same)
        return ::testing::AssertionSuccess();
    std::string text = "weights";
    for (const float w : got)
        text += " " + std::to_string(w);
    return ::testing::AssertionFailure() << text;
}

Configure Shape(std::int32_t shape, float smoothness = 0)
{
    return [=](RangeSelector& s) {
        s.shape = shape;
        s.smoothness = smoothness;
    };
}

class CVxTextAnimatorWeightsTest : public ::testing::Test {
protected:
    CVxRefPtr<CVxQtTextLayout> four = makeTestLayout({ "abcd" });
};

TEST_F(CVxTextAnimatorWeightsTest, ShapesWeighEachUnitAtItsCentre)
{
    const struct {
        const char* name;
        float start;
        float end;
        Configure configure;
        std::vector<float> weights;
    } cases[] = {
        { "square", 0, 4, Shape(VxTextAnimSquare, 1), { 1, 1, 1, 1 } },
        { "ramp up", 0, 4, Shape(VxTextAnimRampUp), { 0.125f, 0.375f, 0.625f, 0.875f } },
        { "ramp down", 0, 4, Shape(VxTextAnimRampDown), { 0.875f, 0.625f, 0.375f, 0.125f } },
        { "triangle", 0, 4, Shape(VxTextAnimTriangle), { 0.25f, 0.75f, 0.75f, 0.25f } },
        { "round", 0, 4, Shape(VxTextAnimRound), { 0.661438f, 0.968246f, 0.968246f, 0.661438f } },
        { "smooth", 0, 4, Shape(VxTextAnimSmooth), { 0.15625f, 0.84375f, 0.84375f, 0.15625f } },
        // Soft edges cover the partly covered units by their part; hard ones round half away from 0.
        { "soft edges", 0.5f, 2.5f, Shape(VxTextAnimSquare, 1), { 0.5f, 1, 0.5f, kAbsent } },
        { "hard edges", 0.5f, 2.5f, Shape(VxTextAnimSquare, 0), { kAbsent, 1, 1, kAbsent } },
        { "inside one unit", 2.2f, 2.7f, Shape(VxTextAnimSquare, 1), { kAbsent, kAbsent, 0.8f, kAbsent } },
        { "an unknown shape is square", 0.5f, 2.5f, Shape(9, 1), { 0.5f, 1, 0.5f, kAbsent } },
        { "whole percentage", 0, 100,
            [](RangeSelector& s) {
                s.units = VxTextAnimPercentage;
                s.smoothness = 1;
            },
            { 1, 1, 1, 1 } },
        { "half the units", 50, 100,
            [](RangeSelector& s) {
                s.units = VxTextAnimPercentage;
                s.smoothness = 1;
            },
            { kAbsent, kAbsent, 1, 1 } },
        { "amount", 0, 4,
            [](RangeSelector& s) {
                s.smoothness = 1;
                s.amount = 0.5f;
            },
            { 0.5f, 0.5f, 0.5f, 0.5f } },
        // Negative weights are clamped away after the last selector.
        { "negative amount", 0, 4,
            [](RangeSelector& s) {
                s.smoothness = 1;
                s.amount = -0.5f;
            },
            { 0, 0, 0, 0 } },
        { "ease high", 0.5f, 1, [](RangeSelector& s) { s.easeHigh = 1, s.easeLow = -1, s.smoothness = 1; },
            { std::pow(0.5f, 1 / 18.0f), kAbsent, kAbsent, kAbsent } },
        { "ease low", 0.5f, 1, [](RangeSelector& s) { s.easeHigh = -1, s.easeLow = 1, s.smoothness = 1; },
            { std::pow(0.5f, 18.0f), kAbsent, kAbsent, kAbsent } },
        { "even ease", 0.5f, 1, [](RangeSelector& s) { s.easeHigh = 0.5f, s.easeLow = 0.5f, s.smoothness = 1; },
            { 0.5f, kAbsent, kAbsent, kAbsent } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), { { c.start, c.end, c.configure } }), c.weights));
    }
}

// Ranges that cover no unit, and texts without units, add nothing, and such a selector is not
// combined: a later one then does not intersect the map away.
TEST_F(CVxTextAnimatorWeightsTest, EmptyRangesAndTextsContributeNothing)
{
    const Configure square = Shape(VxTextAnimSquare, 1);
    const std::vector<float> none(4, kAbsent);
    EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), { { 2, 2, square } }), none));
    EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), { { 2.3f, 2.3f, square } }), none));
    const Configure intersect = [](RangeSelector& s) { s.mode = VxTextAnimInterset; };
    EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), { { 0, 4, square }, { 3, 3, intersect } }), { 1, 1, 1, 1 }));
    // A range of zero width within a unit is combined with no weights.
    EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), { { 0, 4, square }, { 2.3f, 2.3f, intersect } }), none));
    const auto empty = makeTestLayout({ "" });
    EXPECT_TRUE(WeightsOf(empty.get(), { { 0, 100, square } }).empty());
    VxGlyphWeightMap weights { { SVxGlyphKey { 0, 0 }, 0.5f } };
    CVxTextAnimator().computeGlyphWeights(nullptr, weights);
    EXPECT_EQ(weights.size(), 1u);
}

TEST_F(CVxTextAnimatorWeightsTest, SelectorsCombineByTheirModes)
{
    const auto full = [](std::int32_t mode, float amount = 1) {
        return [=](RangeSelector& s) {
            s.mode = mode;
            s.amount = amount;
            s.smoothness = 1;
        };
    };
    const struct {
        const char* name;
        std::vector<SSelectorSpec> selectors;
        std::vector<float> weights;
    } cases[] = {
        { "first subtract", { { 1, 3, full(VxTextAnimSubtract, 0.75f) } }, { 1, 0.25f, 0.25f, 1 } },
        { "add", { { 0, 2, full(VxTextAnimAdd, 0.5f) }, { 1, 3, full(VxTextAnimAdd, 0.25f) } },
            { 0.5f, 0.75f, 0.25f, kAbsent } },
        { "subtract", { { 0, 4, full(VxTextAnimAdd) }, { 1, 2, full(VxTextAnimSubtract, 0.25f) } },
            { 1, 0.75f, 1, 1 } },
        { "intersect", { { 0, 3, full(VxTextAnimAdd, 0.5f) }, { 1, 4, full(VxTextAnimInterset, 0.5f) } },
            { kAbsent, 0.25f, 0.25f, 0 } },
        { "min", { { 0, 3, full(VxTextAnimAdd, 0.5f) }, { 1, 4, full(VxTextAnimMin, 0.25f) } },
            { 0, 0.25f, 0.25f, 0 } },
        { "max", { { 0, 2, full(VxTextAnimAdd, 0.5f) }, { 1, 3, full(VxTextAnimMax, 0.75f) } },
            { 0.5f, 0.75f, 0.75f, kAbsent } },
        { "difference", { { 0, 2, full(VxTextAnimAdd, 0.5f) }, { 1, 3, full(VxTextAnimDifference, 0.75f) } },
            { 0.5f, 0.25f, 0.75f, kAbsent } },
        { "unknown mode adds", { { 0, 2, full(17, 0.5f) }, { 1, 3, full(-3, 0.25f) } },
            { 0.5f, 0.75f, 0.25f, kAbsent } },
        // The first position decides, even when its selector is passed over.
        { "passed-over first",
            { { 0, 4, [](RangeSelector& s) { s.selectorType = 1; } }, { 1, 3, full(VxTextAnimSubtract, 0.5f) } },
            { kAbsent, 0, 0, kAbsent } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WeightsAre(WeightsOf(four.get(), c.selectors), c.weights));
    }
}

// Words skip the blanks between them, lines take them; both weigh by the amount squared, and a
// glyph range reaches every glyph of its unit.
TEST_F(CVxTextAnimatorWeightsTest, WordsLinesAndVisibleGlyphsAsUnits)
{
    const auto layout = makeTestLayout({ "ab c\nde" });
    const SVxTextGlyphIndex& index = layout->getGlyphIndex();
    ASSERT_EQ(index.glyphs.size(), 6u);
    ASSERT_EQ(index.words.size(), 3u);
    ASSERT_EQ(index.lines.size(), 2u);
    const auto based = [](std::int32_t basedOn, float amount = 1) {
        return [=](RangeSelector& s) {
            s.basedOn = basedOn;
            s.amount = amount;
            s.smoothness = 1;
        };
    };
    const struct {
        const char* name;
        SSelectorSpec selector;
        std::vector<float> weights;
    } cases[] = {
        { "glyphs", { 2, 4, based(VxTextAnimGlyphs) }, { kAbsent, kAbsent, 1, 1, kAbsent, kAbsent } },
        { "visible glyphs", { 2, 4, based(VxTextAnimGlyphsExcludingSpaces) },
            { kAbsent, kAbsent, kAbsent, 1, 1, kAbsent } },
        { "words", { 0, 2, based(VxTextAnimWords, -0.5f) }, { 0.25f, 0.25f, kAbsent, 0.25f, kAbsent, kAbsent } },
        { "lines", { 0, 1, based(VxTextAnimLines, 0.5f) }, { 0.25f, 0.25f, 0.25f, 0.25f, kAbsent, kAbsent } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WeightsAre(WeightsOf(layout.get(), { c.selector }), c.weights));
    }
}

TEST_F(CVxTextAnimatorWeightsTest, ARandomOrderDependsOnlyOnTheSeedAndTheCount)
{
    const std::vector<std::int32_t> order = VxTextAnimRandomOrder(7, 10);
    std::vector<std::int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(sorted[std::size_t(i)], i) << "not a permutation";
    EXPECT_EQ(VxTextAnimRandomOrder(7, 10), order);
    EXPECT_NE(VxTextAnimRandomOrder(8, 10), order);
    EXPECT_EQ(VxTextAnimRandomOrder(0, 10), VxTextAnimRandomOrder(1, 10));
    EXPECT_EQ(VxTextAnimRandomOrder(2147483647, 10), VxTextAnimRandomOrder(1, 10));
    // Only the low 31 bits count.
    EXPECT_EQ(VxTextAnimRandomOrder(std::int32_t(0x80000007u), 10), order);
    // Draws 16807, 282475249, 1622650073, 984943658: ranks 0, 1, 3, 2.
    EXPECT_EQ(VxTextAnimRandomOrder(1, 4), (std::vector<std::int32_t> { 0, 1, 3, 2 }));

    // A ramp over the randomised glyphs gives unit i's weight to glyph order[i].
    const std::vector<float> weights = WeightsOf(four.get(), { { 0, 4, [](RangeSelector& s) {
                                                                    s.shape = VxTextAnimRampUp;
                                                                    s.randomizeOrder = true;
                                                                    s.randomSeed = 1;
                                                                } } });
    EXPECT_TRUE(WeightsAre(weights, { 0.125f, 0.375f, 0.875f, 0.625f }));
}

} // namespace
