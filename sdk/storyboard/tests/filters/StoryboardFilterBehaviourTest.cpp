/*
 * Runs storyboard filters through CallIsIdentity, CallRender and CallCalcOutputGeometry and checks
 * what reaches the effect behind them. Where a filter needs its effect, the test registers one
 * under the built-in name with SetSubEffect or addMappingEffect, builds an instance context from
 * an XML element, and then makes the call. What the filter passed on is read back from
 * effect->calls, from m_log or from the strings mapping() returns. Several calls in one test share
 * these records, so a record has to be cleared or read before the next call. The last groups cover
 * filter registration, the filters that draw themselves and the plug-in filter.
 */
#include "CVxBezierPathInfo.h"
#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "StoryboardFilterTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Adds the lookups that the tests below share. Loops over wrappedFilters() take their names from
// StoryboardFilterClassNames(), so a newly added filter enters them by itself and needs a row in a
// test's table only where it departs from that test's default expectation.
class StoryboardFilterBehaviourTest : public StoryboardFilterTest {
protected:
    // The built-in effect the filter drives.
    static const char* effectOf(const CVxString& filter)
    {
        // These four names are answered from this table, so StoryboardFilterEffectName is not
        // asked for them: "edgeGlow" gives "edge glow", while "shape" is not found here and goes
        // to the lookup.
        static const std::map<std::string, std::string> outsideTable = { { "edgeGlow", "edge glow" },
            { "broken", "broken" }, { "flyingDot", "flying dot" }, { "matte", "matte" } };
        // Static so that the returned pointer outlives the call. A std::map does not move its
        // nodes when others are inserted, so the text handed out for one filter stays in place
        // while the loops look up the next ones.
        static std::map<std::string, std::string> names;
        std::string& name = names[filter.toStdString()];
        const auto found = outsideTable.find(filter.toStdString());
        name
            = found != outsideTable.end() ? found->second : std::string(StoryboardFilterEffectName(filter).constData());
        return name.c_str();
    }

    // The wrapped filters: every class name but the two that draw themselves.
    static std::vector<CVxString> wrappedFilters()
    {
        std::vector<CVxString> names;
        // The two excluded filters have no effect behind them that could record a call;
        // SelfDrawingFiltersFailWhenTheyCannotDraw checks them instead.
        for (const CVxString& name : StoryboardFilterClassNames()) {
            if (name != "wrapping" && name != "hueColorCorrection")
                names.push_back(name);
        }
        return names;
    }

    // Gives a default record when nothing was recorded, because back() on an empty vector is
    // undefined. A caller that must tell "not called" from "called" has to look at effect->calls
    // itself, as the context test does.
    SRecordedEffectCall lastCall(const CVxComPtr<CRecordingEffect>& effect)
    {
        return effect->calls.empty() ? SRecordedEffectCall() : effect->calls.back();
    }
};

bool contains(const std::vector<const char*>& names, const CVxString& name)
{
    // One side of the comparison is a CVxString, so the lambda compares through its operator and
    // not two char pointers.
    return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
}

// Without its built-in effect a filter is skipped, except the four that must never be (or that
// are not skipped when they cannot run); none renders.
TEST_F(StoryboardFilterBehaviourTest, WithoutItsEffectAFilterIsSkippedOrFails)
{
    // For these four CallIsIdentity must answer false although no effect is registered; for the
    // other wrapped filters it must answer true. CallRender has to fail for both groups, so
    // fastBlur is skipped and gaussianBlur fails.
    const std::vector<const char*> neverSkipped = { "gaussianBlur", "boxBlur", "colorRemap", "horror" };
    for (const CVxString& name : wrappedFilters()) {
        SCOPED_TRACE(name.toStdString());
        const auto filter = filterOf(name.toStdString().c_str());
        ASSERT_TRUE(filter);
        CVxStoryboardEffectInstanceContext ctx(
            element("<effect name=\"" + name.toStdString() + "\"/>"), nullptr, m_vars.get());
        const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
        const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
        EXPECT_EQ(
            filter->CallIsIdentity(&ctx, 0, 1, kOutputRect, kInputRect, input.get()), !contains(neverSkipped, name));
        EXPECT_FALSE(filter->CallRender(&ctx, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
    }
}

// The filters that let their effect size the output, and the ones that keep the input's size.
TEST_F(StoryboardFilterBehaviourTest, OnlySomeFiltersAskTheirEffectForTheOutputGeometry)
{
    // A filter listed here must report the size its effect gives; one that is not listed must
    // report the input's size even though an effect is registered for it as well.
    const std::vector<const char*> forwarded = { "fastBlur", "gaussianBlur", "dirBlur", "zoomBlur", "spiralBlur",
        "boxBlur", "edgeGlow", "outerGlow", "alphaGlow", "lineRefiner", "vortex", "grid", "waterRipple", "noiseWave",
        "signalGenerator", "cartoon", "emptiness", "pixelMotionBlur" };
    for (const CVxString& name : wrappedFilters()) {
        SCOPED_TRACE(name.toStdString());
        const auto effect = CRecordingEffect::Create(effectOf(name), m_resources.get());
        // This size has to differ from the 100x50 input, or the width compared at the end could
        // not tell whose answer came back.
        effect->outputPosition = SVxImagePosition { 40, 20, 0, 0 };
        m_owner->effect()->SetSubEffect(CVxByteArray(effectOf(name)), effect->effect());
        const auto filter = filterOf(name.toStdString().c_str());
        CVxStoryboardEffectInstanceContext ctx(
            element("<effect name=\"" + name.toStdString() + "\"/>"), nullptr, m_vars.get());
        SVxInputGeometry geometry;
        geometry.imagePosition = { 100, 50, 0, 0 };
        geometry.displayRect = kInputRect;
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        // The call has to succeed for both groups: a filter that does not ask its effect still
        // fills in a position.
        ASSERT_TRUE(filter->CallCalcOutputGeometry(&ctx, 0, 1, geometry, kInputRect, &position, &aspect, &proxy));
        EXPECT_EQ(position.width, contains(forwarded, name) ? 40u : 100u);
    }
}

// The effects that keep state between frames get the element's effect context, in the calls
// that need it; the others never do.
TEST_F(StoryboardFilterBehaviourTest, StatefulEffectsGetTheElementsEffectContext)
{
    // Lists the filters whose effect must receive the context. A filter without a row is expected
    // to pass null in all three calls. The shape shows why the calls are judged apart: its
    // identity call goes without the context, its render call with it.
    const struct {
        const char* filter;
        bool identity;
        bool render;
        bool geometry;
    } withContext[] = {
        { "lineRefiner", true, true, true },
        { "lineColor", true, true, false },
        { "staticFrame", true, true, false },
        { "videoEcho", true, true, false },
        { "segmentation", true, true, false },
        { "shape", false, true, false },
    };
    const CVxComPtr<CTestEffectDescriptor> contexts = CTestEffectDescriptor::create("contexts", EffectShape(0));
    IVxEffectContext* effectContext = nullptr;
    contexts->CreateEffectContext(false, &effectContext);
    // The pointer needs a name of its own: a temporary would be gone at the end of the statement,
    // while effectContext is handed to an instance context in each turn of the loop.
    const CVxComPtr<IVxEffectContext> held(effectContext);
    for (const CVxString& name : wrappedFilters()) {
        SCOPED_TRACE(name.toStdString());
        const auto effect = CRecordingEffect::Create(effectOf(name), m_resources.get());
        m_owner->effect()->SetSubEffect(CVxByteArray(effectOf(name)), effect->effect());
        const auto filter = filterOf(name.toStdString().c_str());
        CVxStoryboardEffectInstanceContext ctx(
            element("<effect name=\"" + name.toStdString() + "\"/>"), effectContext, m_vars.get());
        const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
        const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
        SVxInputGeometry geometry;
        geometry.imagePosition = { 100, 50, 0, 0 };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        // These stay false unless a row below matches, which is the expectation for filters that
        // pass no context.
        bool identity = false;
        bool render = false;
        bool geometryContext = false;
        for (const auto& row : withContext) {
            if (name == row.filter) {
                identity = row.identity;
                render = row.render;
                geometryContext = row.geometry;
            }
        }
        // Drops whatever was recorded before, so that an empty list after the next call means the
        // filter answered without asking its effect.
        effect->calls.clear();
        filter->CallIsIdentity(&ctx, 0, 1, kOutputRect, kInputRect, input.get());
        // There is a context to judge only if the effect was asked; a filter may decide about
        // identity alone.
        if (!effect->calls.empty())
            EXPECT_EQ(lastCall(effect).context != nullptr, identity) << "identity";
        // The list is not cleared before this call, as lastCall() reads the newest record and a
        // render call is appended after an identity call.
        filter->CallRender(&ctx, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get());
        if (name != "horror")
            EXPECT_EQ(lastCall(effect).context != nullptr, render) << "render";
        // Clearing matters here: a filter that sizes its output without the effect would otherwise
        // be judged by its render record. Of the rows above only lineRefiner expects a context in
        // this call, and it is also among the filters that forward their geometry.
        effect->calls.clear();
        filter->CallCalcOutputGeometry(&ctx, 0, 1, geometry, kInputRect, &position, &aspect, &proxy);
        if (!effect->calls.empty())
            EXPECT_EQ(lastCall(effect).context != nullptr, geometryContext) << "geometry";
    }
}

// Pins down spelling and numbering, which differ from filter to filter. "Gradient" is 0 for the
// shape's fillMode because the case does not match. "mirror" is 2 for displace, and "repeat" is 1
// there, whereas kaleido falls back to 0 for "Repeat". A text that is not recognised still sets a
// value: "background" gives 0 for segmentType, and pageCurl turns both "Turning" and "curling"
// into 1.
TEST_F(StoryboardFilterBehaviourTest, MenuTextsAreComparedAsEachFilterSays)
{
    const struct {
        const char* filter;
        const char* effect;
        const char* param;
        const char* text;
        // The whole entry as mapping() reports it: the kind of value, the number it is set under
        // and the value, parted by single spaces.
        const char* expected;
    } cases[] = {
        { "boxBlur", "box blur", "orientation", "horizental", "menu 300 2" },
        { "boxBlur", "box blur", "orientation", "horizontal", "menu 300 2" },
        { "boxBlur", "box blur", "orientation", "Vertical", "menu 300 0" },
        { "boxBlur", "box blur", "orientation", "", "menu 300 0" },
        { "outerGlow", "outer glow", "blendingMode", "screen", "menu 500 1" },
        { "lineRefiner", "line refiner", "fillMode", "color", "menu 400 0" },
        { "lineColor", "line color", "postprocessType", "none", "menu 500 0" },
        { "kaleido", "kaleido", "wrapMode", "Repeat", "menu 800 0" },
        { "kaleidoRadial", "kaleido radial", "wrapMode", "clamp", "menu 800 0" },
        { "pageCurl", "page curl", "curlMode", "Turning", "menu 100 1" },
        { "pageCurl", "page curl", "curlMode", "curling", "menu 100 1" },
        { "shape", "shape", "type", "Ellipse", "menu 100 0" },
        { "shape", "shape", "type", "ellipse", "menu 100 1" },
        { "shape", "shape", "fillMode", "Gradient", "menu 1500 0" },
        { "grid", "grid", "mode", "Line", "menu 200 0" },
        { "grid", "grid", "mode", "line", "menu 200 1" },
        { "displace", "displace", "wrapMode", "mirror", "menu 500 2" },
        { "displace", "displace", "wrapMode", "repeat", "menu 500 1" },
        { "linePainting", "line painting", "wrapMode", "clamp", "menu 200 0" },
        { "colorOffset", "color offset", "offsetSpace", "hsv", "menu 200 0" },
        { "segmentation", "segmentation", "segmentType", "sky", "menu 100 1" },
        { "segmentation", "segmentation", "segmentType", "HalfBody", "menu 100 0" },
        { "segmentation", "segmentation", "segmentType", "background", "menu 100 0" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.filter) + " " + row.text);
        const std::vector<std::string> values = mapping(row.filter, row.effect, Params({ { row.param, row.text } }));
        const std::string expected = row.expected;
        // Cutting at the last space leaves the key to search for: "menu 300 2" gives "menu 300".
        // The entry found is then compared whole, so a wrong value shows up in the failure text.
        EXPECT_EQ(entryOf(values, expected.substr(0, expected.rfind(' '))), expected);
    }
}

// Centres and amplitudes given in the scene are lengths; anything else spells another system.
TEST_F(StoryboardFilterBehaviourTest, CoordinateSystemsChooseHowCentresAndAmplitudesAreRead)
{
    // Builds the same centre, 5 and -4, under a chosen system name, so that only the reading of
    // the numbers changes between the checks.
    const auto spiral = [&](const char* system) {
        return mapping("spiralBlur", "spiral blur",
            Params({ { "coordinateSystemType", system }, { "centerX", "5" }, { "centerY", "-4" } }));
    };
    // Scene lengths double and then move with the output's centre at (10, 10): 5 * 2 + 10 = 20,
    // and -4 * 2 + 10 = 2 for the other axis.
    EXPECT_EQ(entryOf(spiral("scene"), "float 100"), "float 100 20");
    EXPECT_EQ(entryOf(spiral("scene"), "float 200"), "float 200 2");
    // "Scene" is not the scene: 5 from -1 to 1 over the input rectangle lies 200 right of its left.
    EXPECT_EQ(entryOf(spiral("Scene"), "float 100"), "float 100 260");

    // With no system named, the scale wipe passes its centre on as written, without scaling or
    // moving it.
    const auto wipe = mapping("scaleWipe", "scale wipe", Params({ { "centerX", "0.3" }, { "centerY", "0.4" } }));
    EXPECT_EQ(entryOf(wipe, "float 200"), "float 200 0.3");
    EXPECT_EQ(entryOf(wipe, "float 300"), "float 300 0.4");

    // The amplitude stays 1, so each result is the factor itself. The angle decides which half
    // side of the 100x50 input rectangle serves as that factor when the system is not the scene.
    const auto signal = [&](const char* angle, const char* system) {
        return entryOf(mapping("signalGenerator", "signal generator",
                           Params({ { "angle", angle }, { "coordinateSystemType", system }, { "amplitude", "1" } })),
            "float 300");
    };
    // Just below a quarter turn the height still counts. Rounding 89.9 to 90 before the choice
    // would give 50 here.
    EXPECT_EQ(signal("89.9", "ndc"), "float 300 25"); // the half height
    EXPECT_EQ(signal("90.5", "ndc"), "float 300 50"); // the half width
    // The system name is matched with its case: "Scene" is read like "ndc" and gives the half
    // width, while "scene" gives the doubled length 2.
    EXPECT_EQ(signal("270", "Scene"), "float 300 50");
    EXPECT_EQ(signal("270", "scene"), "float 300 2");
}

// The time is in milliseconds and the entries count thousandths of them. At 2.5 ms, noise and
// pixelMotionBlur drop the fraction first, so 2 becomes 2000; waterRipple and noiseWave keep it
// and give 2500. The difference would not show at a whole millisecond.
TEST_F(StoryboardFilterBehaviourTest, TimeStampsAreWholeOrExactMilliseconds)
{
    EXPECT_EQ(entryOf(mapping("noise", "noise", "", 2.5), "times"), "times 2000 0 0");
    EXPECT_EQ(entryOf(mapping("waterRipple", "water ripple", "", 2.5), "times"), "times 2500 0 0");
    EXPECT_EQ(entryOf(mapping("noiseWave", "noise wave", "", 2.5), "times"), "times 2500 0 0");
    EXPECT_EQ(entryOf(mapping("pixelMotionBlur", "pixel motion blur", "", 2.5), "times"), "times 2000 0 0");
}

TEST_F(StoryboardFilterBehaviourTest, AmplitudesFollowTheWidthOfTheOutput)
{
    // The output rectangle is as wide as the input: amplitudes pass; a twice-wide output halves them.
    EXPECT_EQ(entryOf(mapping("grid", "grid", Params({ { "amplitude", "4" } })), "float 100"), "float 100 4");
    const auto effect = addMappingEffect("noise wave");
    const auto filter = filterOf("noiseWave");
    CVxStoryboardEffectInstanceContext ctx(
        element("<effect name=\"noiseWave\">" + Params({ { "waveAmplify", "4" }, { "noiseMagnitude", "2" } })
            + "</effect>"),
        nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    // Empties the log so that the entries read below can only come from this render call.
    m_log = {};
    // The output rectangle is 200 wide against 100 for the input, so amplitudes are multiplied by
    // 100 / 200: 4 becomes 2 and 2 becomes 1.
    filter->CallRender(&ctx, 0, 1, 1, { -100, 25, 100, -25 }, kInputRect, input.get(), output.get());
    EXPECT_EQ(entryOf(m_log.values, "float 200"), "float 200 2");
    EXPECT_EQ(entryOf(m_log.values, "float 300"), "float 300 1");
}

// An empty name has three outcomes, depending on the filter: no entry at all for waterRipple, an
// entry with an empty text for textureWarp, and the package folder itself for lut.
TEST_F(StoryboardFilterBehaviourTest, EmptyFileNamesGiveNothingOrTheFolderAndNamesStayInsideIt)
{
    EXPECT_EQ(entryOf(mapping("waterRipple", "water ripple", Params({ { "patternPath", "" } })), "string 100"), "");
    EXPECT_EQ(entryOf(mapping("textureWarp", "texture warp", Params({ { "texFilePath", "" } })), "string 100"),
        "string 100 ");
    EXPECT_EQ(entryOf(mapping("lut", "lut", Params({ { "dataFileName", "" } })), "string 100"), "string 100 /package");
    // A package's name cannot leave its folder: the resolver refuses it with an empty path.
    EXPECT_EQ(entryOf(mapping("lut", "lut", Params({ { "dataFileName", "../../etc/passwd" } })), "string 100"),
        "string 100 ");
    // The returned text is dropped, as this test states nothing about what a refused name logs.
    takeLog();
}

// Without processTones the filter sets 13 values, which the mapping cases cover; asking for the
// tones adds 36 after them. Indexes below are written as 13 plus the place within those 36.
TEST_F(StoryboardFilterBehaviourTest, BasicCorrectionSetsTheToneRangesOnlyWhenAsked)
{
    const std::vector<std::string> values
        = mapping("basicCC", "basic cc", Params({ { "processTones", "true" }, { "shadowBlueGain", "0.5" } }));
    // Stops the test here if the count is off, since the fixed indexes below would otherwise read
    // past the end.
    ASSERT_EQ(values.size(), 13u + 36u);
    EXPECT_EQ(values[12], "bool 6000 true");
    // The eighth tone value carries the shadowBlueGain given above, which ties the param's name to
    // its place in the order.
    EXPECT_EQ(values[13 + 7], "float 2200 0.5");
    EXPECT_EQ(entryOf(values, "float 2000"), "");
    EXPECT_EQ(entryOf(values, "float 2100"), "");
    // rfind with position 0 can match only at the start, so this is a prefix test. The trailing
    // space closes the number, and the value, a default here, is left open.
    EXPECT_EQ(values[13 + 12].rfind("float 2700 ", 0), 0u);
    EXPECT_EQ(values.back().rfind("float 5000 ", 0), 0u);
}

// Four curve texts come first, then 17 floats. The floats checked here follow a step of 100 from
// 500 at index 4: index 19 gives 500 + 15 * 100 = 2000.
TEST_F(StoryboardFilterBehaviourTest, CurveRemapPassesItsCurvesAndNarrowsItsRanges)
{
    const std::vector<std::string> values = mapping("colorRemap", "color remap",
        Params({ { "curveRGB", "0,0|1,1" }, { "curveBlue", "b" }, { "minInputRGB", "0.1" }, { "maxOutputBlue", "0.9" },
            { "saturation", "0.5" } }));
    ASSERT_EQ(values.size(), 4u + 17u);
    // Curves travel as plain text: even "b", which holds no points, arrives unchanged.
    EXPECT_EQ(values[0], "string 100 0,0|1,1");
    EXPECT_EQ(values[3], "string 400 b");
    // Widening 0.1f to double gives slightly more than 0.1; std::to_string prints it as "0.100000"
    // and the first three characters leave "0.1".
    EXPECT_EQ(values[4], "float 500 " + std::to_string(double(0.1f)).substr(0, 3));
    EXPECT_EQ(values[19], "float 2000 0.9");
    EXPECT_EQ(values[20], "float 2100 0.5");
}

// This effect is called with null settings, so there are no values for mapping() to list and the
// recorded call is checked directly.
TEST_F(StoryboardFilterBehaviourTest, HorrorRendersWithoutSettings)
{
    const auto effect = CRecordingEffect::Create("horror", m_resources.get());
    m_owner->effect()->SetSubEffect(CVxByteArray("horror"), effect->effect());
    const auto filter = filterOf("horror");
    CVxStoryboardEffectInstanceContext ctx(element("<effect name=\"horror\"/>"), nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    EXPECT_FALSE(filter->CallIsIdentity(&ctx, 0, 1, kOutputRect, kInputRect, input.get()));
    EXPECT_TRUE(filter->CallRender(&ctx, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
    // One record after two calls shows that the identity answer was given without asking the
    // effect, and that rendering asked it once.
    ASSERT_EQ(effect->calls.size(), 1u);
    EXPECT_FALSE(effect->calls[0].settings);
}

// Points from -1 to 1 are multiplied by the half sides of the input rectangle, 50 and 25, and then
// moved by the output's centre (10, 10). The corner (-1, -1) becomes (-40, -15) and (1, 1) becomes
// (60, 35).
TEST_F(StoryboardFilterBehaviourTest, RegionsAreMappedOntoTheInputRectangleAndMoved)
{
    mapping("maskGenerator", "shape mask", Params({ { "region", "-1,-1,1,-1,1,1" } }));
    ASSERT_EQ(m_log.objects.size(), 1u);
    // dynamic_cast yields null for an object of another class, so the pointer is asserted before
    // use. It is borrowed from the log and is read only before mapping() runs again.
    const auto* regions = dynamic_cast<CVxMaskGeneratorRegionInfo*>(m_log.objects[0].get());
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->regions().size(), 1u);
    EXPECT_THAT(regions->regions()[0].points, ElementsAre(-40, -15, 60, -15, 60, 35));

    // A trailing odd value stays; in the scene coordinates are lengths.
    mapping("maskGenerator", "shape mask", Params({ { "region", "0,0,1" }, { "coordinateSystem", "scene" } }));
    EXPECT_THAT(
        dynamic_cast<CVxMaskGeneratorRegionInfo*>(m_log.objects[0].get())->regions()[0].points, ElementsAre(10, 10, 1));

    // An ellipse's axes are scaled by half the shorter side (25) of the input rectangle.
    mapping("maskGenerator", "shape mask",
        Params({ { "regionData",
            "{&quot;data&quot;: [{&quot;regionType&quot;: &quot;ellipse2d&quot;, &quot;ellipse2d&quot;: "
            "{&quot;centerX&quot;: 0, &quot;a&quot;: 1, &quot;b&quot;: 0.5, &quot;theta&quot;: 30}}]}" } }));
    const auto* ellipse = dynamic_cast<CVxMaskGeneratorRegionInfo*>(m_log.objects[0].get());
    ASSERT_TRUE(ellipse);
    takeLog();
    ASSERT_EQ(ellipse->regions().size(), 1u);
    ASSERT_EQ(ellipse->regions()[0].regionType, VxMaskRegionEllipse);
    // A centre of 0 moves to 10. The axes are lengths and are only scaled, 1 * 25 and 0.5 * 25,
    // and the angle passes unchanged.
    EXPECT_EQ(ellipse->regions()[0].ellipse.centerX, 10);
    EXPECT_EQ(ellipse->regions()[0].ellipse.a, 25);
    EXPECT_EQ(ellipse->regions()[0].ellipse.b, 12.5);
    EXPECT_EQ(ellipse->regions()[0].ellipse.theta, 30);
}

TEST_F(StoryboardFilterBehaviourTest, BezierPathsAreScaledAndMovedAndWithoutOneNothingIsSet)
{
    // Without pathInfo the whole mapping is given up: even applyMask, which is set in the element,
    // leaves no entry.
    EXPECT_THAT(mapping("bezierMask", "bezier mask", Params({ { "applyMask", "true" } })), ElementsAre());
    const std::vector<std::string> values = mapping("bezierMask", "bezier mask",
        Params(
            { { "pathInfo",
                  "{&quot;path&quot;: [{&quot;endPt&quot;: {&quot;x&quot;: 1, &quot;y&quot;: 2}, &quot;bwdCtlPt&quot;: "
                  "{&quot;x&quot;: 3, &quot;y&quot;: 4}, &quot;fwdCtlPt&quot;: {&quot;x&quot;: 5, &quot;y&quot;: "
                  "6}}]}" },
                { "alpha", "0.5" } }));
    EXPECT_EQ(values.front(), "object 100");
    EXPECT_EQ(values.back(), "float 700 0.5");
    const auto* path = dynamic_cast<CVxBezierPathInfo*>(m_log.objects.at(0).get());
    ASSERT_TRUE(path);
    ASSERT_EQ(path->nodes().size(), 1u);
    const SVxBezierPoint& node = path->nodes()[0];
    // Each of the three points is doubled and moved by 10 on both axes: the end point (1, 2)
    // becomes (12, 14), and the control points (3, 4) and (5, 6) become (16, 18) and (20, 22).
    EXPECT_THAT(std::vector<float>(
                    { node.endPtX, node.endPtY, node.bwdCtlPtX, node.bwdCtlPtY, node.fwdCtlPtX, node.fwdCtlPtY }),
        ElementsAre(12, 14, 16, 18, 20, 22));
    EXPECT_EQ(takeLog(), "");
}

TEST_F(StoryboardFilterBehaviourTest, EchoListsAreParsedFromTheirTexts)
{
    mapping("videoEcho", "video echo", Params({ { "opacityArray", "1|0.5|" }, { "colorArray", "1,0,0,1|0,1,0" } }));
    ASSERT_EQ(m_log.objects.size(), 2u);
    // The text is split at each bar and an empty piece counts as 0, so the trailing bar yields a
    // third value. An empty text is one empty piece and gives a single 0, as the last check shows.
    EXPECT_THAT(dynamic_cast<CVxFloatArray*>(m_log.objects[0].get())->values(), ElementsAre(1, 0.5, 0));
    // A reference into an object held by the log, so it has to be read before the next mapping()
    // call.
    const auto& colors = dynamic_cast<CVxColorArray*>(m_log.objects[1].get())->colors();
    // The second colour has three components instead of four and is left out; the first is kept.
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_THAT(colors[0], ElementsAre(1, 0, 0, 1));
    mapping("videoEcho", "video echo", Params({ { "opacityArray", "" } }));
    EXPECT_THAT(dynamic_cast<CVxFloatArray*>(m_log.objects[0].get())->values(), ElementsAre(0));
}

TEST_F(StoryboardFilterBehaviourTest, MotionBlurTakesThePreviousTransformOneStepBack)
{
    // transX equals the time in milliseconds along this ramp, so the value read back tells
    // directly at which time the previous transform was taken.
    const std::string animated = "<animation paramName=\"transX\"><key time=\"0\" value=\"0\"/>"
                                 "<key time=\"1000\" value=\"1000\"/></animation>";
    // The step back is 1 / 25 = 0.04. At time 1 this reads 1 - 0.04 = 0.96. At time 0 there is
    // nothing earlier, so the value at 0.04 is mirrored: 2 * 0 - 0.04 = -0.04.
    const auto previousTransX = [&](double time) {
        return entryOf(
            mapping("pixelMotionBlur", "pixel motion blur", Params({ { "framerate", "25" } }) + animated, time),
            "float 1500");
    };
    // At 1 ms it is read 0.04 ms earlier; at 0 it is extrapolated from 0.04 ms later.
    EXPECT_EQ(previousTransX(1), "float 1500 0.96");
    EXPECT_EQ(previousTransX(0), "float 1500 -0.04");
    // Without keys the previous values are the current ones.
    const std::vector<std::string> still = mapping("pixelMotionBlur", "pixel motion blur", "");
    // The offsets skip the keys "float 1700 " and "float 900 " with 11 and 10 characters, leaving
    // the bare values. An entry that was not found is empty, and substr would then throw and fail
    // the test.
    EXPECT_EQ(entryOf(still, "float 1700").substr(11), entryOf(still, "float 900").substr(10));
}

TEST_F(StoryboardFilterBehaviourTest, TheShapeMapsTheSceneRectangleOntoTheFrameOnlyWhenRendering)
{
    const auto effect = addMappingEffect("shape");
    const auto filter = filterOf("shape");
    CVxStoryboardEffectInstanceContext ctx(element("<effect name=\"shape\"/>"), nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    // The scene rectangle is 50x25 and the frame 100x50, so the scale is 2 on both axes. Both are
    // centred on the origin, which leaves the shift at 0.
    input->SetProperty("scene-bounding", CVxVariant(CVxVector4D { -25, 12.5f, 25, -12.5f }));
    m_log = {};
    filter->CallIsIdentity(&ctx, 0, 1, kOutputRect, kInputRect, input.get());
    EXPECT_EQ(entryOf(m_log.values, "floats -100"), "");
    m_log = {};
    filter->CallRender(&ctx, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get());
    // Read as two rows of three, the entry is a 2x3 matrix with the scales at the first and fifth
    // place and the shifts at the third and sixth.
    EXPECT_EQ(entryOf(m_log.values, "floats -100"), "floats -100 2 0 0 0 2 0");
}

// Non-finite and huge values reach every mapping; each filter renders or refuses, never faults.
TEST_F(StoryboardFilterBehaviourTest, NonFiniteAndOutOfRangeValuesReachEveryMapping)
{
    // The first three evaluate to infinity, NaN and minus infinity. The last two fit a double but
    // exceed the range of a float, about 3.4e38, so they test the narrowing as well.
    for (const char* value : { "expr:1/0", "expr:0/0", "expr:-1/0", "1e300", "-1e300" }) {
        for (const CVxString& name : StoryboardFilterClassNames()) {
            SCOPED_TRACE(name.toStdString() + " " + value);
            addMappingEffect(effectOf(name));
            const auto filter = filterOf(name.toStdString().c_str());
            std::string params;
            // Reads the params from the registered definition, so a new float param is covered
            // without a change here. Params of other types keep their defaults.
            for (const SVxStoryboardParamDef& def : m_parser.registry().FindEffectDef(name)->paramDefs()) {
                if (def.type == VxStoryboardParamFloat)
                    params += Params({ { def.name.toStdString().c_str(), value } });
            }
            CVxStoryboardEffectInstanceContext ctx(
                element("<effect name=\"" + name.toStdString() + "\">" + params + "</effect>"), nullptr, m_vars.get());
            const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
            const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
            // The results of both calls are ignored, since a refusal is as good as a render. The
            // test fails only if a call crashes or throws, and the time is huge as well to reach
            // the time stamps.
            filter->CallIsIdentity(&ctx, 1e300, 1, kOutputRect, kInputRect, input.get());
            filter->CallRender(&ctx, 1e300, 1, 1, kOutputRect, kInputRect, input.get(), output.get());
        }
    }
    takeLog();
}

} // namespace

namespace {

// Every name of the factory is served by a class of its own file; the test names what still has
// none (nothing now), so that a class left out of the build shows.
TEST(StoryboardFilterRegistrationTest, EveryFilterNameHasItsClass)
{
    // Names are collected first and compared once, so a failure lists all the filters without a
    // class and not just the first.
    std::vector<std::string> missing;
    for (const CVxString& name : StoryboardFilterClassNames()) {
        if (!HasStoryboardFilterClass(name))
            missing.push_back(name.toStdString());
    }
    EXPECT_THAT(missing, ElementsAre());
    // A plug-in is not among the factory's class names; it is recognised by its definition.
    // Creating its filter has to work even with null resources.
    const CVxStoryboardEffectDef plugin(CVxStoryboardEffectDef::kPluginIndex, 4, CVxString("plugin:any"), false);
    EXPECT_TRUE(CreateStoryboardFilter(&plugin, nullptr));
}

// A filter that draws itself and cannot (here: no shared programs) answers false, so the chain keeps
// the image made before it instead of passing an undrawn frame on.
TEST_F(StoryboardFilterBehaviourTest, SelfDrawingFiltersFailWhenTheyCannotDraw)
{
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    for (const char* name : { "wrapping", "hueColorCorrection" }) {
        SCOPED_TRACE(name);
        const auto filter = filterOf(name);
        ASSERT_TRUE(filter);
        // Resources are initialised first, so the failure checked below comes from a filter that
        // went through its set-up.
        filter->InitResources();
        CVxStoryboardEffectInstanceContext ctx(
            element(std::string("<effect name=\"") + name + "\"><param name=\"transX\" value=\"0.5\"/></effect>"),
            nullptr, m_vars.get());
        EXPECT_FALSE(filter->CallRender(&ctx, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
    }
    takeLog();
}

class StoryboardPluginFilterTest : public StoryboardFilterTest {
protected:
    // Builds the filter from m_definition instead of from a class name. The owner is set before
    // the filter is handed out, because the sub-effect is registered on that same owner.
    std::unique_ptr<CVxStoryboardBaseFilter> pluginFilter()
    {
        auto filter = CreateStoryboardFilter(&m_definition, m_resources.get());
        filter->SetOwner(m_owner->effect());
        return filter;
    }

    // A member of the fixture, so the address passed to the factory stays valid for as long as the
    // test's local filter lives.
    const CVxStoryboardEffectDef m_definition { CVxStoryboardEffectDef::kPluginIndex, 4, CVxString("plugin:test"),
        false };
};

// The plug-in instance lives in the element's effect context: without one there is nothing to run
// and the image passes; with one the effect renders with it and the plug-in's time stamp.
TEST_F(StoryboardPluginFilterTest, APluginRunsOnlyWithItsEffectContext)
{
    const auto filter = pluginFilter();
    // The element names fastBlur, yet the filter object made from m_definition decides what runs.
    CVxStoryboardEffectInstanceContext bare(element("<effect name=\"fastBlur\"/>"), nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    EXPECT_TRUE(filter->CallIsIdentity(&bare, 0, 1, kOutputRect, kInputRect, input.get()));
    EXPECT_FALSE(filter->CallRender(&bare, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));

    const auto effect = CRecordingEffect::Create("plugin video fx", m_resources.get());
    // The filter already exists when its effect is registered, so it has to find the effect at the
    // time of the call.
    m_owner->effect()->SetSubEffect(CVxByteArray("plugin video fx"), effect->effect());
    EXPECT_TRUE(filter->CallIsIdentity(&bare, 0, 1, kOutputRect, kInputRect, input.get()));
    EXPECT_TRUE(filter->CallRender(&bare, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
    // Rendering succeeded above without a single call to the effect: the image was passed on
    // because there is no context. Before the effect was registered the same render failed.
    EXPECT_TRUE(effect->calls.empty());

    const CVxComPtr<CTestEffectDescriptor> contexts = CTestEffectDescriptor::create("contexts", EffectShape(0));
    IVxEffectContext* raw = nullptr;
    contexts->CreateEffectContext(false, &raw);
    const CVxComPtr<IVxEffectContext> effectContext(raw);
    CVxStoryboardEffectInstanceContext running(element("<effect name=\"fastBlur\"/>"), raw, m_vars.get());
    EXPECT_TRUE(filter->CallRender(&running, 2.5, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
    ASSERT_EQ(effect->calls.size(), 1u);
    EXPECT_EQ(effect->calls[0].context, raw);
    std::int64_t times[3] = {};
    effect->calls[0].settings->GetTimes(&times[0], &times[1], &times[2]);
    // 2.5 ms keeps its fraction and becomes 2500. The second time is 0, and the third must be the
    // lowest 64-bit value, not 0.
    EXPECT_EQ(times[0], 2500);
    EXPECT_EQ(times[1], 0);
    EXPECT_EQ(times[2], std::numeric_limits<std::int64_t>::min());

    // A failure of the effect must come out as false, even though its context is present.
    effect->renderResult = VxResultFailure;
    EXPECT_FALSE(filter->CallRender(&running, 0, 1, 1, kOutputRect, kInputRect, input.get(), output.get()));
}

} // namespace
