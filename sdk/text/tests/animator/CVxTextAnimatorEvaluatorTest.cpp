#include "CVxTextAnimatorEvaluator.h"

#include "EVxTextAnimProperty.h"
#include "TestPi.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using RangeSelector = CVxTextAnimator::RangeSelector;
using Property = std::pair<std::int32_t, double>;

// An animator that reaches the glyphs from start to end (index units, whole units) with the
// properties; configure adjusts its selector.
CVxTextAnimator* Animator(std::initializer_list<Property> properties, float start = 0, float end = 1000,
    const std::function<void(RangeSelector&)>& configure = {})
{
    auto* animator = new CVxTextAnimator;
    for (const Property& property : properties)
        animator->setProperty(property.first, CVxVariant(property.second));
    auto* selector = new RangeSelector(start, end);
    selector->smoothness = 1;
    if (configure)
        configure(*selector);
    animator->addSelector(selector);
    return animator;
}

CVxRefPtr<CVxTextAnimatorList> ListOf(std::initializer_list<CVxTextAnimator*> animators,
    std::int32_t grouping = VxAnchorCharacter, float widthRatio = 0, float heightRatio = 0,
    std::int32_t kind = VxAnimatorDescList)
{
    CVxRefPtr<CVxTextAnimatorList> list(new CVxTextAnimatorList(kind));
    list->anchorPointGrouping = grouping;
    list->groupingAlignmentWidthRatio = widthRatio;
    list->groupingAlignmentHeightRatio = heightRatio;
    for (CVxTextAnimator* animator : animators)
        list->append(animator);
    return list;
}

::testing::AssertionResult Near(const CVxPointF& got, const CVxPointF& want, float tolerance = 1e-3f)
{
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", "
                                         << want.y << ")";
}

class CVxTextAnimatorEvaluatorTest : public ::testing::Test {
protected:
    SVxTextGlyphInfo Info(const SVxGlyphKey& key)
    {
        SVxTextGlyphInfo info;
        EXPECT_TRUE(layout->glyphInfo(key.line, key.glyph, &info));
        return info;
    }
    CVxPointF Mapped(float x, float y) const { return positioner->mapPoint({ x, y }); }
    // Where the glyph's matrix takes the output point of a layout point.
    static CVxPointF Moved(const CVxTextAnimatorEvaluator& evaluator, const SVxGlyphKey& key, const CVxPointF& point)
    {
        const SVxGlyphAnimState* state = evaluator.find(key);
        EXPECT_TRUE(state);
        return state ? state->matrix.map(point) : point;
    }

    CVxRefPtr<CVxQtTextLayout> layout = makeTestLayout({ "ab cd\nefg", kLatinFamily, 40 });
    const float frame[4] = { -300, 200, 300, -200 };
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner { new CVxZelvanTextLayoutPositioner(frame, 2) };
};

// With the horizontal scale at 0 every point of a glyph lands on the anchor's x, with the vertical
// one its y: the anchor lies where the grouping and the ratios put it, mapped by the positioner.
TEST_F(CVxTextAnimatorEvaluatorTest, AnchorsLieWhereTheGroupingPutsThem)
{
    const SVxGlyphKey b { 0, 1 };
    const SVxGlyphKey f { 1, 1 };
    const SVxTextGlyphInfo bInfo = Info(b);
    const SVxTextGlyphInfo fInfo = Info(f);
    const SVxTextGlyphInfo aInfo = Info({ 0, 0 });
    const SVxTextGlyphInfo eInfo = Info({ 1, 0 });
    const SVxTextGlyphInfo gInfo = Info({ 1, 2 });
    const CVxRectF bounds = layout->boundingRect();
    const float lineAscent = std::max({ eInfo.ascent, fInfo.ascent, gInfo.ascent });
    const float lineRight = gInfo.rect.x + gInfo.rect.width;
    const float lineLeft = std::min(eInfo.rect.x, std::min(fInfo.rect.x, gInfo.rect.x));
    const struct {
        const char* name;
        std::int32_t grouping;
        float widthRatio;
        float heightRatio;
        SVxGlyphKey key;
        CVxPointF anchor; // in layout units
    } cases[] = {
        { "right edge at the baseline", VxAnchorCharacter, 1, 0, b,
            { bInfo.rect.x + bInfo.rect.width, bInfo.originY } },
        { "left edge at the ascent", VxAnchorCharacter, -1, 1, b, { bInfo.rect.x, bInfo.originY - bInfo.ascent } },
        { "the text's centre", VxAnchorAll, 0, 0, f, { bounds.x + bounds.width / 2, bounds.y + bounds.height / 2 } },
        { "the text's top right", VxAnchorAll, 1, 1, b, { bounds.x + bounds.width, bounds.y } },
        { "the word's right edge", VxAnchorWord, 1, 0.5f, b,
            { bInfo.rect.x + bInfo.rect.width, aInfo.originY - std::max(aInfo.ascent, bInfo.ascent) * 0.5f } },
        { "the line's centre", VxAnchorLine, 0, 1, f, { (lineLeft + lineRight) / 2, eInfo.originY - lineAscent } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxPointF anchor = Mapped(c.anchor.x, c.anchor.y);
        const CVxTextAnimatorEvaluator alongX(
            ListOf({ Animator({ { VxTextAnimScaleX, 0 } }) }, c.grouping, c.widthRatio, c.heightRatio).get(),
            layout.get(), positioner.get());
        const CVxTextAnimatorEvaluator alongY(
            ListOf({ Animator({ { VxTextAnimScaleY, 0 } }) }, c.grouping, c.widthRatio, c.heightRatio).get(),
            layout.get(), positioner.get());
        for (const CVxPointF point : { CVxPointF { 0, 0 }, CVxPointF { 50, -30 } }) {
            EXPECT_NEAR(Moved(alongX, c.key, point).x, anchor.x, 1e-3f);
            EXPECT_NEAR(Moved(alongX, c.key, point).y, point.y, 1e-3f);
            EXPECT_NEAR(Moved(alongY, c.key, point).y, anchor.y, 1e-3f);
        }
    }
}

// Under Word grouping a blank has no anchor and only moves; under Line and All the glyphs of a
// line or of the text turn about one point.
TEST_F(CVxTextAnimatorEvaluatorTest, GroupedGlyphsTurnTogetherAndBlanksOnlyMove)
{
    const SVxGlyphKey blank { 0, 2 };
    const CVxTextAnimatorEvaluator word(
        ListOf({ Animator({ { VxTextAnimRotationZ, 90 }, { VxTextAnimTransX, 5 } }) }, VxAnchorWord).get(),
        layout.get(), positioner.get());
    EXPECT_TRUE(Near(Moved(word, blank, { 1, 2 }), { 6, 2 }));
    EXPECT_FALSE(Near(Moved(word, { 0, 0 }, { 1, 2 }), { 6, 2 }));
    EXPECT_TRUE(Near(Moved(word, { 0, 0 }, { 1, 2 }), Moved(word, { 0, 1 }, { 1, 2 })));

    const CVxTextAnimatorEvaluator line(
        ListOf({ Animator({ { VxTextAnimRotationZ, 30 } }) }, VxAnchorLine).get(), layout.get(), positioner.get());
    EXPECT_TRUE(Near(Moved(line, { 1, 0 }, { 7, 9 }), Moved(line, { 1, 2 }, { 7, 9 })));
    EXPECT_FALSE(Near(Moved(line, { 0, 0 }, { 7, 9 }), Moved(line, { 1, 0 }, { 7, 9 })));
    const CVxTextAnimatorEvaluator all(
        ListOf({ Animator({ { VxTextAnimRotationZ, 30 } }) }, VxAnchorAll).get(), layout.get(), positioner.get());
    EXPECT_TRUE(Near(Moved(all, { 0, 0 }, { 7, 9 }), Moved(all, { 1, 2 }, { 7, 9 })));
}

// A point is moved by minus the anchor offset, scaled, skewed and rotated about the anchor point,
// then translated; values too small to see are not applied, and the skew stops at 70 degrees.
TEST_F(CVxTextAnimatorEvaluatorTest, TheMatrixTurnsAboutTheAnchorThenTranslates)
{
    const SVxGlyphKey a { 0, 0 };
    const SVxTextGlyphInfo info = Info(a);
    const CVxPointF p = Mapped(info.rect.x + info.rect.width / 2, info.originY);
    const auto evaluate = [&](std::initializer_list<Property> properties) {
        return std::make_unique<CVxTextAnimatorEvaluator>(
            ListOf({ Animator(properties) }).get(), layout.get(), positioner.get());
    };
    const float t70 = std::tan(70 * kPi / 180);
    const struct {
        const char* name;
        std::vector<Property> properties;
        CVxPointF offset; // from the anchor
        CVxPointF moved; // from the anchor
    } cases[] = {
        { "rotation then translation", { { VxTextAnimRotationZ, 90 }, { VxTextAnimTransX, 10 } }, { 1, 0 }, { 10, 1 } },
        { "scale", { { VxTextAnimScaleX, 2 }, { VxTextAnimScaleY, 3 } }, { 1, 1 }, { 2, 3 } },
        { "skew stops at 70 degrees", { { VxTextAnimSkew, 80 } }, { 0, 1 }, { t70, 1 } },
        { "skew along a turned axis", { { VxTextAnimSkew, 45 }, { VxTextAnimSkewAxis, 90 } }, { 1, 0 }, { 1, -1 } },
        { "scale before rotation", { { VxTextAnimScaleX, 2 }, { VxTextAnimRotationZ, 90 } }, { 1, 0 }, { 0, 2 } },
        { "anchor offset", { { VxTextAnimAnchorX, 10 } }, { 0, 0 }, { -10, 0 } },
        { "anchor offset under the scale", { { VxTextAnimAnchorX, 1 }, { VxTextAnimScaleX, 2 } }, { 0, 0 }, { -2, 0 } },
        { "too small to see",
            { { VxTextAnimRotationX, 0.005 }, { VxTextAnimRotationY, 0.005 }, { VxTextAnimRotationZ, 0.005 },
                { VxTextAnimScaleX, 1.0005 }, { VxTextAnimSkew, 0.005 } },
            { 3, 4 }, { 3, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVxTextAnimator* animator = new CVxTextAnimator;
        for (const Property& property : c.properties)
            animator->setProperty(property.first, CVxVariant(property.second));
        animator->addSelector(new RangeSelector(0, 1));
        const CVxTextAnimatorEvaluator evaluator(ListOf({ animator }).get(), layout.get(), positioner.get());
        EXPECT_TRUE(
            Near(Moved(evaluator, a, { p.x + c.offset.x, p.y + c.offset.y }), { p.x + c.moved.x, p.y + c.moved.y }));
    }
    EXPECT_TRUE(evaluate({ { VxTextAnimRotationZ, 0.005 } })->find(a)->matrix.isIdentity());
}

// Later animators multiply opacity and scale, add positions and blur and override colours, each
// weighted; a glyph an intersecting selector leaves out gets no state at all.
TEST_F(CVxTextAnimatorEvaluatorTest, AnimatorsCombineTheirWeightedProperties)
{
    const SVxGlyphKey a { 0, 0 };
    const SVxGlyphKey b { 0, 1 };
    const SVxGlyphKey c { 0, 3 };
    const CVxTextAnimatorEvaluator evaluator(
        ListOf({
                   Animator({ { VxTextAnimOpacity, 0.5 }, { VxTextAnimFillColorRed, 0.2 },
                       { VxTextAnimBlurHorizontal, 2 }, { VxTextAnimOutlineColorBlue, 0 } }),
                   Animator({ { VxTextAnimOpacity, 0.5 }, { VxTextAnimFillColorRed, 0.8 },
                       { VxTextAnimBlurHorizontal, 3 } }),
                   // Half weight on b only.
                   Animator({ { VxTextAnimOpacity, 0.5 }, { VxTextAnimFillColorGreen, 0 } }, 1, 2,
                       [](RangeSelector& s) { s.amount = 0.5f; }),
               })
            .get(),
        layout.get(), positioner.get());
    const SVxGlyphAnimState* stateA = evaluator.find(a);
    ASSERT_TRUE(stateA);
    EXPECT_FLOAT_EQ(stateA->value(VxTextAnimOpacity, 1), 0.25f);
    EXPECT_FLOAT_EQ(stateA->value(VxTextAnimBlurHorizontal, 0), 5);
    bool found = false;
    EXPECT_FLOAT_EQ(stateA->value(VxTextAnimBlurVertical, 0, &found), 0);
    EXPECT_FALSE(found);
    const SVxColor fill = stateA->fillColor({ 0.1f, 0.3f, 0.5f, 0.5f }, &found);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(fill.red, 0.8f);
    EXPECT_FLOAT_EQ(fill.green, 0.3f);
    EXPECT_FLOAT_EQ(fill.blue, 0.5f);
    EXPECT_FLOAT_EQ(fill.alpha, 1);
    const SVxColor outline = stateA->outlineColor({ 0.1f, 0.3f, 0.5f, 0.5f }, &found);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(outline.blue, 0);
    std::vector<float> values;
    stateA->values({ VxTextAnimScaleX, VxTextAnimOpacity }, 7, values, &found);
    EXPECT_EQ(values, (std::vector<float> { 7, 0.25f }));
    EXPECT_TRUE(found);

    const SVxGlyphAnimState* stateB = evaluator.find(b);
    ASSERT_TRUE(stateB);
    EXPECT_FLOAT_EQ(stateB->value(VxTextAnimOpacity, 1), 0.25f * 0.75f);
    EXPECT_FLOAT_EQ(stateB->value(VxTextAnimFillColorGreen, 1), 0.5f);
    EXPECT_TRUE(evaluator.find(c));

    // The second selector intersects the first one's glyphs down to the second to fourth.
    CVxTextAnimator* intersecting = Animator({ { VxTextAnimOpacity, 0.5 } });
    auto* second = new RangeSelector(1, 4);
    second->mode = VxTextAnimInterset;
    second->smoothness = 1;
    intersecting->addSelector(second);
    const CVxTextAnimatorEvaluator intersected(ListOf({ intersecting }).get(), layout.get(), positioner.get());
    EXPECT_FALSE(intersected.find(a));
    EXPECT_TRUE(intersected.find(b));
}

// A glyph whose weight is 0 but that the map still holds gets the colour components at 1 and the
// other properties at their bases.
TEST_F(CVxTextAnimatorEvaluatorTest, AZeroWeightLeavesOnlyTheColoursAtOne)
{
    const CVxTextAnimatorEvaluator evaluator(
        ListOf({ Animator({ { VxTextAnimFillColorRed, 0.2 }, { VxTextAnimOpacity, 0.5 }, { VxTextAnimTransX, 4 },
                              { VxTextAnimBlurVertical, 3 } },
                   0, 1, [](RangeSelector& s) { s.mode = VxTextAnimSubtract; }) })
            .get(),
        layout.get(), positioner.get());
    const SVxGlyphAnimState* state = evaluator.find({ 0, 0 });
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->value(VxTextAnimFillColorRed, 0), 1);
    EXPECT_FLOAT_EQ(state->value(VxTextAnimOpacity, 0), 1);
    EXPECT_FLOAT_EQ(state->value(VxTextAnimTransX, 9), 0);
    EXPECT_FLOAT_EQ(state->value(VxTextAnimBlurVertical, 9), 0);
    EXPECT_TRUE(state->matrix.isIdentity());
    // The other glyphs take the whole of the animator.
    EXPECT_FLOAT_EQ(evaluator.find({ 0, 1 })->value(VxTextAnimOpacity, 0), 0.5f);
}

// Character animation brings whole matrices, which apply when the weight is above 0, and leaves
// positions to them.
TEST_F(CVxTextAnimatorEvaluatorTest, CharacterAnimationListsMultiplyTheirMatrices)
{
    CVxMatrix4x4 shift;
    shift.translate(3, 0);
    CVxMatrix4x4 scale;
    scale.scale(2, 2);
    CVxTextAnimator* first = Animator({ { VxTextAnimTransX, 50 }, { VxTextAnimOpacity, 0.5 } });
    first->setProperty(VxTextAnimTransform, CVxVariant(shift));
    CVxTextAnimator* second = Animator({});
    second->setProperty(VxTextAnimTransform, CVxVariant(scale));
    const CVxTextAnimatorEvaluator evaluator(
        ListOf({ first, second }, VxAnchorCharacter, 0, 0, VxCharAnimationList).get(), layout.get(), positioner.get());
    const SVxGlyphAnimState* state = evaluator.find({ 0, 0 });
    ASSERT_TRUE(state);
    // The newer matrix applies after the older one.
    EXPECT_TRUE(Near(state->matrix.map(CVxPointF { 1, 1 }), { 8, 2 }));
    EXPECT_FLOAT_EQ(state->value(VxTextAnimOpacity, 1), 0.5f);
    EXPECT_EQ(state->properties.count(VxTextAnimTransX), 0u);
}

TEST_F(CVxTextAnimatorEvaluatorTest, WithoutListLayoutOrPositionerNothingIsAnimated)
{
    const auto list = ListOf({ Animator({ { VxTextAnimOpacity, 0.5 } }) });
    const CVxTextAnimatorEvaluator withoutList(nullptr, layout.get(), positioner.get());
    const CVxTextAnimatorEvaluator withoutLayout(list.get(), nullptr, positioner.get());
    const CVxTextAnimatorEvaluator withoutPositioner(list.get(), layout.get(), nullptr);
    for (const CVxTextAnimatorEvaluator* evaluator : { &withoutList, &withoutLayout, &withoutPositioner })
        EXPECT_FALSE(evaluator->find({ 0, 0 }));
    // An animator that reaches nothing changes nothing.
    const CVxTextAnimatorEvaluator none(
        ListOf({ Animator({ { VxTextAnimOpacity, 0.5 } }, 50, 50) }).get(), layout.get(), positioner.get());
    EXPECT_FALSE(none.find({ 0, 0 }));
}

} // namespace
