#include "CVxExpressionVarCtx.h"
#include "EVxTextAnimProperty.h"
#include "LoggerTest.h"
#include "TextAnimatorTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RangeSelector = CVxTextAnimator::RangeSelector;

class VxParseTextAnimatorDescTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    static std::string takeLog()
    {
        std::string joined;
        for (const std::string& record : fileRecords())
            joined += record + "\n";
        fileRecords().clear();
        return joined;
    }
    // The one selector of a list made from one animator with an opacity and the selector's params.
    const RangeSelector& OnlySelector(const std::string& selectorParams)
    {
        list = AnimatorListOf(
            registry, AnimatorDescText(Param("opacity", "0.5"), "<selector>" + selectorParams + "</selector>"));
        EXPECT_TRUE(list && list->animators().size() == 1 && list->animators()[0]->selectors().size() == 1);
        return static_cast<const RangeSelector&>(*list->animators()[0]->selectors()[0]);
    }

    CVxStoryboardParamRegistry registry { false };
    CVxRefPtr<CVxTextAnimatorList> list;
};

// The track's time and the storyboard's expression variables reach every read; the options and
// the perspective flag come with the list, which replaces the one of the previous frame.
TEST_F(VxParseTextAnimatorDescTest, TakesTheDescriptionAtTheTracksTimeIntoTheTrackState)
{
    const std::string text = R"(<textAnimatorDesc enablePerChar3D="1">
        <textGlobalOption>
            <param name="anchorPointGrouping" value="line"/>
            <param name="groupingAlignmentWidthRatio" value="expr:ratio * 2"/>
            <param name="groupingAlignmentHeightRatio" value="-1"/>
        </textGlobalOption>
        <charAnimation>
            <effect>
                <animation paramName="transX"><key time="0" value="0"/><key time="1000" value="100"/></animation>
            </effect>
            <selector><param name="start" value="expr:TIME / 1000"/><param name="units" value="index"/></selector>
        </charAnimation>
        <charAnimation><selector/></charAnimation>
    </textAnimatorDesc>)";
    const auto desc = ReadTextAnimatorDesc(registry, text);
    ASSERT_TRUE(desc);
    CVxRefPtr<CVxExpressionVarCtx> variables(new CVxExpressionVarCtx);
    variables->variables()[CVxByteArray("ratio")] = CVxVariant(0.25);
    SVxTextTrackState state;
    state.time = 250;
    ParseTextAnimatorDesc(desc.get(), state, variables.get());
    const CVxRefPtr<CVxTextAnimatorList> first = state.animatorList;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind(), VxAnimatorDescList);
    EXPECT_TRUE(state.perspective);
    EXPECT_EQ(first->anchorPointGrouping, VxAnchorLine);
    EXPECT_FLOAT_EQ(first->groupingAlignmentWidthRatio, 0.5f);
    EXPECT_FLOAT_EQ(first->groupingAlignmentHeightRatio, -1);
    // The animator without a property is left out, selectors and all.
    ASSERT_EQ(first->animators().size(), 1u);
    const CVxTextAnimator& animator = *first->animators()[0];
    ASSERT_EQ(animator.properties().size(), 1u);
    EXPECT_DOUBLE_EQ(animator.properties().at(VxTextAnimTransX).toDouble(), 25);
    ASSERT_EQ(animator.selectors().size(), 1u);
    const auto& selector = static_cast<const RangeSelector&>(*animator.selectors()[0]);
    EXPECT_FLOAT_EQ(selector.start, 0.25f);
    EXPECT_FLOAT_EQ(selector.end, 1);

    state.time = 500;
    ParseTextAnimatorDesc(desc.get(), state, variables.get());
    ASSERT_TRUE(state.animatorList);
    EXPECT_NE(state.animatorList.get(), first.get());
    EXPECT_DOUBLE_EQ(state.animatorList->animators()[0]->properties().at(VxTextAnimTransX).toDouble(), 50);

    // Without a description the state keeps what it has.
    ParseTextAnimatorDesc(nullptr, state, nullptr);
    EXPECT_TRUE(state.animatorList);
}

// Values equal to their declared defaults change nothing and are left out; a default of 0 is
// matched by 0 alone.
TEST_F(VxParseTextAnimatorDescTest, PropertiesAtTheirDefaultsAreLeftOut)
{
    const auto list = AnimatorListOf(registry,
        AnimatorDescText(Param("opacity", "1") + Param("scaleX", "1") + Param("blurHorizontal", "1")
                + Param("outlineColorRed", "0") + Param("blurVertical", "0") + Param("fillColorRed", "0")
                + Param("rotationZ", "1e-9") + Param("skew", "30"),
            "<selector>" + Param("basedOn", "glyphs") + "</selector>"));
    ASSERT_TRUE(list);
    const auto& properties = list->animators()[0]->properties();
    EXPECT_EQ(properties.size(), 4u);
    EXPECT_EQ(properties.count(VxTextAnimBlurVertical), 1u);
    EXPECT_EQ(properties.count(VxTextAnimFillColorRed), 1u);
    EXPECT_EQ(properties.count(VxTextAnimRotationZ), 1u);
    EXPECT_DOUBLE_EQ(properties.at(VxTextAnimSkew).toDouble(), 30);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(VxParseTextAnimatorDescTest, SelectorRangesInPercentAndIndexUnits)
{
    const struct {
        const char* name;
        std::string params;
        std::int32_t units;
        float start;
        float end;
        const char* log;
    } cases[] = {
        // Start and end are clamped before the offset is added, the sums are not.
        { "percent", Param("start", "0.25") + Param("end", "0.75") + Param("offset", "0.5"), VxTextAnimPercentage, 75,
            125, "" },
        { "percent beyond", Param("start", "1.5") + Param("end", "1.5") + Param("offset", "-2"), VxTextAnimPercentage,
            0, 0, "" },
        { "defaults", "", VxTextAnimPercentage, 0, 100, "" },
        { "index", Param("units", "index") + Param("start", "5") + Param("end", "2"), VxTextAnimIndex, 2, 5, "" },
        { "unknown units", Param("units", "inches") + Param("start", "1.5") + Param("end", "30"), VxTextAnimIndex, 1.5f,
            30, "Unkonw units inchesin text animation selector" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RangeSelector& selector = OnlySelector(c.params + Param("basedOn", "glyphs"));
        EXPECT_EQ(selector.units, c.units);
        EXPECT_FLOAT_EQ(selector.start, c.start);
        EXPECT_FLOAT_EQ(selector.end, c.end);
        const std::string log = takeLog();
        if (*c.log)
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        else
            EXPECT_TRUE(log.empty()) << log;
    }
}

// Each keyword matches exactly; anything else is logged and takes the first value, and only the
// square shape reads its smoothness.
TEST_F(VxParseTextAnimatorDescTest, SelectorKeywordsAndTheirFallbacks)
{
    const RangeSelector& selector = OnlySelector(Param("mode", "interset") + Param("basedOn", "words")
        + Param("shape", "triangle") + Param("smoothness", "0.5") + Param("amount", "-0.5") + Param("easeHigh", "0.25")
        + Param("easeLow", "-0.75") + Param("randomizeOrder", "1") + Param("randomSeed", "41.9"));
    EXPECT_EQ(selector.selectorType, 0);
    EXPECT_EQ(selector.mode, VxTextAnimInterset);
    EXPECT_EQ(selector.basedOn, VxTextAnimWords);
    EXPECT_EQ(selector.shape, VxTextAnimTriangle);
    EXPECT_EQ(selector.smoothness, 0);
    EXPECT_FLOAT_EQ(selector.amount, -0.5f);
    EXPECT_FLOAT_EQ(selector.easeHigh, 0.25f);
    EXPECT_FLOAT_EQ(selector.easeLow, -0.75f);
    EXPECT_TRUE(selector.randomizeOrder);
    EXPECT_EQ(selector.randomSeed, 41);
    EXPECT_TRUE(takeLog().empty());

    // The declared default of basedOn is not one of its keywords.
    const RangeSelector& fallback = OnlySelector(
        Param("mode", "Add") + Param("shape", "wave") + Param("smoothness", "0.5") + Param("randomSeed", "41"));
    EXPECT_EQ(fallback.mode, VxTextAnimAdd);
    EXPECT_EQ(fallback.basedOn, VxTextAnimGlyphs);
    EXPECT_EQ(fallback.shape, VxTextAnimSquare);
    EXPECT_FLOAT_EQ(fallback.smoothness, 0.5f);
    EXPECT_FALSE(fallback.randomizeOrder);
    EXPECT_EQ(fallback.randomSeed, 0);
    const std::string log = takeLog();
    for (const char* message : { "Unkonw mode Addin text animation selector",
             "Unkonw units based charactersin text animation selector", "Unkonw shape wavein text animation selector" })
        EXPECT_NE(log.find(message), std::string::npos) << message << "\n" << log;
}

TEST_F(VxParseTextAnimatorDescTest, AnchorPointGroupingKeywords)
{
    const struct {
        const char* text;
        std::int32_t grouping;
    } cases[] = { { "character", VxAnchorCharacter }, { "word", VxAnchorWord }, { "line", VxAnchorLine },
        { "all", VxAnchorAll }, { "Word", VxAnchorCharacter } };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAnchorPointGrouping(CVxString(CVxLatin1String(c.text))), c.grouping) << c.text;
    EXPECT_NE(takeLog().find("Unkonw anchor point grouping Wordin text animation"), std::string::npos);
}

} // namespace
