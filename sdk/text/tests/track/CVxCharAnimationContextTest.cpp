#include "CVxCharAnimationContext.h"
#include "EVxTextAnimProperty.h"
#include "TextTrackTesting.h"
#include "VxCharAnimationAnimators.h"
#include "VxCharTransformEffect.h"
#include "VxTextTrackPositioner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kMove = "<effect name=\"transform\"><param name=\"transY\" value=\"10\"/></effect>";

std::string CharAnimationDesc(const std::string& attributes, const std::string& animations)
{
    return "<charAnimationDesc " + attributes + ">" + animations + "</charAnimationDesc>";
}

std::string CharAnimation(const std::string& attributes, const std::string& effects = kMove)
{
    return "<charAnimation " + attributes + ">" + effects + "</charAnimation>";
}

// A text track of the text's layout with one character animation, and what an evaluation of it
// reads.
class CharAnimationTest : public ::testing::Test {
protected:
    void Prepare(const char* text, const std::string& desc, double time = 0)
    {
        track = std::make_unique<CTestTextTrack>("height=\"64\" charAnimation=\"1\"", desc);
        ASSERT_TRUE(track->charAnimation());
        layout = makeTestLayout({ text, kLatinFamily, 256 });
        textContext = MakeTextContext(layout.get());
        state.textDesc = track->text();
        state.time = time;
        positioner = CreateTextTrackPositioner(*track->text(), 256, textContext.textBox, 1);
    }

    std::unique_ptr<CVxCharAnimationContext> Context(const CVxString& timing = CVxString())
    {
        return std::make_unique<CVxCharAnimationContext>(textContext, state, nullptr, timing, *positioner);
    }

    // The character time of every glyph, line by line.
    std::vector<double> Times(const CVxString& timing = CVxString())
    {
        const auto context = Context(timing);
        std::vector<double> times;
        SVxTextGlyphInfo info;
        for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
            for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph) {
                const SVxGlyphKey key { line, glyph };
                EXPECT_TRUE(layout->glyphInfo(line, glyph, &info));
                const SVxTextGlyphEntry* entry = layout->getGlyphIndex().find(key);
                EXPECT_TRUE(entry);
                times.push_back(context->CharTime(key, info, *entry, *track->charAnimation()));
            }
        }
        return times;
    }

    // The animation each glyph takes (its index among the description's), -1 for none.
    std::vector<int> Matches()
    {
        const auto context = Context();
        const CVxStoryboardCharAnimationDesc& desc = *track->charAnimation();
        std::vector<int> matches;
        for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
            for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph) {
                const CVxStoryboardCharAnimation* found = context->Match({ line, glyph }, desc);
                int index = -1;
                for (std::size_t i = 0; i < desc.charAnimations.size(); ++i)
                    index = desc.charAnimations[i].get() == found ? int(i) : index;
                matches.push_back(index);
            }
        }
        return matches;
    }

    std::unique_ptr<CTestTextTrack> track;
    CVxRefPtr<CVxQtTextLayout> layout;
    SVxTextTrackContext textContext;
    SVxTextTrackState state;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner;
};

TEST_F(CharAnimationTest, PhaseModesShiftEachCharactersTime)
{
    const struct {
        const char* text;
        const char* attributes;
        std::vector<double> times;
    } cases[] = {
        { "ABCDE", "phaseMode=\"leftToRight\" phaseTime=\"400\"", { 1000, 900, 800, 700, 600 } },
        { "ABCDE", "phaseMode=\"rightToLeft\" phaseTime=\"400\"", { 600, 700, 800, 900, 1000 } },
        // The span is limited to four steps of 50 milliseconds.
        { "ABCDE", "phaseMode=\"leftToRight\" phaseTime=\"400\" maxPhaseDiff=\"50\"", { 1000, 950, 900, 850, 800 } },
        { "A", "phaseMode=\"leftToRight\" phaseTime=\"400\"", { 1000 } },
        { "ABCDE", "phaseMode=\"towardHozCenter\" phaseTime=\"400\"", { 1000, 800, 600, 800, 1000 } },
        { "ABCDE", "phaseMode=\"awayFromHozCenter\" phaseTime=\"400\"", { 600, 800, 1000, 800, 600 } },
        { "A\nB\nC", "phaseMode=\"bottomToTop\" phaseTime=\"400\"", { 600, 800, 1000 } },
        { "A\nB\nC", "phaseMode=\"topToBottom\" phaseTime=\"400\"", { 1000, 800, 600 } },
        { "AB\nC", "phaseMode=\"firstToLast\" phaseTime=\"400\"", { 1000, 800, 600 } },
        { "ABCDE", "phaseMode=\"none\" phaseTime=\"400\"", { 1000, 1000, 1000, 1000, 1000 } },
    };
    for (const auto& c : cases) {
        Prepare(c.text, CharAnimationDesc(c.attributes, CharAnimation("")), 1000);
        const std::vector<double> times = Times();
        ASSERT_EQ(times.size(), c.times.size()) << c.attributes;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1e-6) << c.attributes << " glyph " << i;
    }
}

TEST_F(CharAnimationTest, RandomOrdersStayWithTheTextContext)
{
    Prepare("ABCDEFGH", CharAnimationDesc("phaseMode=\"randomInLine\" phaseTime=\"700\"", CharAnimation("")), 1000);
    const std::vector<double> first = Times();
    std::vector<double> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_NEAR(sorted[i], 300 + 100 * double(i), 1e-6);
    EXPECT_EQ(Times(), first);
    ASSERT_EQ(textContext.lineRandomOrders.size(), 1u);
}

TEST_F(CharAnimationTest, SingleModePlaysOneCharacterAfterTheOther)
{
    // Four visible glyphs and one slot of padding share 1000 milliseconds: 200 each.
    const std::string desc = CharAnimationDesc(
        "phaseMode=\"leftToRight\" phaseTime=\"1000\" applyMode=\"single\" paddingTime=\"1\"", CharAnimation(""));
    Prepare("ABCD", desc, 100);
    EXPECT_EQ(Times(), (std::vector<double> { 0, -1, -1, -1 }));
    Prepare("ABCD", desc, 350);
    const std::vector<double> times = Times();
    EXPECT_NEAR(times[0], 1.75 * 1000, 1e-3); // past the end of its animation
    EXPECT_NEAR(times[1], 0.25 * 1000, 1e-6);
    EXPECT_EQ(times[2], -1);
    EXPECT_EQ(times[3], -1);
    // A timing list decides instead: at 2500 milliseconds unit 1 is half through, unit 0 done.
    Prepare("ABCD", desc, 2500);
    EXPECT_EQ(Times(CVxString("0,1000,1,2000,2,3000")), (std::vector<double> { 1000, 500, -1, -1 }));
}

TEST_F(CharAnimationTest, SingleModeWithoutSlotsPlaysAtTheTrackTime)
{
    // No phase time gives slots of no length; every glyph takes the track's time.
    Prepare("ABCD", CharAnimationDesc("phaseMode=\"leftToRight\" applyMode=\"single\"", CharAnimation("")), 420);
    EXPECT_EQ(Times(), (std::vector<double> { 420, 420, 420, 420 }));
}

TEST_F(CharAnimationTest, MatchRulesPickTheFirstAnimationThatTakesTheCharacter)
{
    const struct {
        const char* text;
        const char* rule;
        std::vector<int> matches;
    } cases[] = {
        { "ABCDE", "charMatchRule=\"leftRegion\"", { 0, 0, 0, -1, -1 } },
        { "ABCD", "charMatchRule=\"leftRegion\"", { 0, 0, -1, -1 } },
        { "ABCDE", "charMatchRule=\"rightRegion\"", { -1, -1, -1, 0, 0 } },
        { "ABCDEFGH", "period=\"3\" firstIndex=\"1\"", { -1, 0, -1, -1, 0, -1, -1, 0 } },
        { "A\nB\nC\nD\nE", "charMatchRule=\"centerLine\"", { -1, -1, 0, -1, -1 } },
        { "A\nB\nC\nD", "charMatchRule=\"centerLine\"", { -1, -1, -1, -1 } },
        { "A\nB\nC\nD", "charMatchRule=\"bottomLines\"", { -1, -1, 0, 0 } },
        { "A\nB\nC\nD\nE", "charMatchRule=\"bottomLines\"", { -1, -1, -1, 0, 0 } },
        { "A\nB\nC\nD\nE", "charMatchRule=\"topLines\"", { 0, 0, -1, -1, -1 } },
    };
    for (const auto& c : cases) {
        Prepare(c.text, CharAnimationDesc("", CharAnimation(c.rule)));
        EXPECT_EQ(Matches(), c.matches) << c.rule << " on " << c.text;
    }
    // A later animation takes what the first leaves.
    Prepare("ABCDE",
        CharAnimationDesc("", CharAnimation("charMatchRule=\"leftRegion\"") + CharAnimation("charMatchRule=\"rightRegion\"")));
    EXPECT_EQ(Matches(), (std::vector<int> { 0, 0, 0, 1, 1 }));
}

TEST_F(CharAnimationTest, ValueMultiplierGrowsAwayFromTheCentre)
{
    const auto multipliers = [this](const char* increment, std::int32_t count) {
        Prepare("A",
            CharAnimationDesc("",
                CharAnimation("", std::string("<effect name=\"transform\" valueMultiplierIncreament=\"") + increment
                        + "\" valueMultiplierIncreamentMode=\"awayFromCenterCharInLine\"/>")));
        const CVxStoryboardParamSet& effect = *track->charAnimation()->charAnimations[0]->transforms[0];
        std::vector<double> values;
        for (std::int32_t glyph = 0; glyph < count; ++glyph)
            values.push_back(CharValueMultiplier(effect, 0, glyph, count, 1));
        return values;
    };
    EXPECT_EQ(multipliers("0.5", 5), (std::vector<double> { 1.5, 1, 1, 1, 1.5 }));
    EXPECT_EQ(multipliers("0.5", 7), (std::vector<double> { 2, 1.5, 1, 1, 1, 1.5, 2 }));
    EXPECT_EQ(multipliers("0.5", 4), (std::vector<double> { 1.5, 1, 1, 1.5 }));
    EXPECT_EQ(multipliers("-2", 5), (std::vector<double> { 0, 1, 1, 1, 0 }));
    EXPECT_EQ(multipliers("0", 5), (std::vector<double> { 1, 1, 1, 1, 1 }));
}

TEST_F(CharAnimationTest, AnimatorsCarryEachMovedGlyphsValues)
{
    const std::string effects = "<effect name=\"transform\"><param name=\"transY\" value=\"12\"/>"
                                "<param name=\"opacity\" value=\"0.5\"/></effect>"
                                "<effect name=\"textBlur\"><param name=\"blurX\" value=\"3\"/></effect>";
    Prepare("AB C", CharAnimationDesc("", CharAnimation("charMatchRule=\"leftRegion\"", effects)));
    BuildCharAnimationAnimators(*track->charAnimation(), state, nullptr, CVxString(), textContext);
    ASSERT_TRUE(state.animatorList);
    EXPECT_EQ(state.animatorList->kind(), VxCharAnimationList);
    // "A" and "B" are in the left region; the blank between counts, "C" has no animation.
    const auto& animators = state.animatorList->animators();
    ASSERT_EQ(animators.size(), 2u);
    for (std::size_t i = 0; i < animators.size(); ++i) {
        const auto& properties = animators[i]->properties();
        ASSERT_EQ(properties.count(VxTextAnimTransform), 1u);
        const CVxMatrix4x4& matrix = properties.at(VxTextAnimTransform).toMatrix4x4();
        EXPECT_FLOAT_EQ(matrix(1, 3), 12);
        EXPECT_FLOAT_EQ(properties.at(VxTextAnimOpacity).toFloat(), 0.5f);
        EXPECT_FLOAT_EQ(properties.at(VxTextAnimBlurHorizontal).toFloat(), 3);
        EXPECT_EQ(properties.count(VxTextAnimBlurVertical), 0u);
        const auto* range = dynamic_cast<const CVxTextAnimator::RangeSelector*>(animators[i]->selectors()[0].get());
        ASSERT_TRUE(range);
        EXPECT_EQ(range->start, float(i));
        EXPECT_EQ(range->end, float(i + 1));
    }
}

TEST_F(CharAnimationTest, AnAnimationThatChangesNothingLeavesNoList)
{
    Prepare("ABC", CharAnimationDesc("phaseMode=\"leftToRight\" phaseTime=\"100\"",
                       CharAnimation("", "<effect name=\"transform\"><param name=\"transY\" value=\"0\"/></effect>")));
    state.animatorList = CVxRefPtr<CVxTextAnimatorList>(new CVxTextAnimatorList(VxAnimatorDescList));
    BuildCharAnimationAnimators(*track->charAnimation(), state, nullptr, CVxString(), textContext);
    EXPECT_FALSE(state.animatorList);
}

TEST_F(CharAnimationTest, ScalesTurnAboutTheAnchorAndCentrePassesMoveOnlyTheCentre)
{
    // Scaled by 2 about the character's left edge: the left edge stays, the right one moves out.
    Prepare("A",
        CharAnimationDesc("",
            CharAnimation("",
                "<effect name=\"transform\" anchorMode=\"charLeft\"><param name=\"scaleX\" value=\"2\"/></effect>")));
    const auto context = Context();
    CVxTransform transform;
    float opacity = 0;
    context->EvaluateTransform({ 0, 0 }, *track->charAnimation(), transform, opacity);
    SVxTextGlyphInfo info;
    ASSERT_TRUE(layout->glyphInfo(0, 0, &info));
    const std::array<float, 4> rect = positioner->mapRect(info.rect);
    EXPECT_NEAR(transform.map({ rect[0], rect[1] }).x, rect[0], 1e-3);
    EXPECT_NEAR(transform.map({ rect[2], rect[1] }).x, rect[0] + 2 * (rect[2] - rect[0]), 1e-3);
    EXPECT_EQ(opacity, 1);

    // A centre pass scales nothing: it only moves the centre, here by the scale about the text's
    // top-left corner.
    Prepare("AB",
        CharAnimationDesc("",
            CharAnimation("",
                "<effect name=\"transform\" anchorMode=\"textTopLeft\" applyToCharCenterPosition=\"1\">"
                "<param name=\"scaleX\" value=\"2\"/></effect>")));
    const auto centred = Context();
    ASSERT_TRUE(layout->glyphInfo(0, 1, &info));
    centred->EvaluateTransform({ 0, 1 }, *track->charAnimation(), transform, opacity);
    EXPECT_EQ(transform.type(), CVxTransform::Translate);
}

} // namespace
