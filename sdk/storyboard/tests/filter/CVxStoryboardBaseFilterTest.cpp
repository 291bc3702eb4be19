/*
 * Runs storyboard filters against effects and filters that record their calls, so the tests can
 * look at what arrived as well as at what came back. A filter finds its effect by name among the
 * sub-effects of its owner, so the tests add the sub-effect, give the filter the owner and then
 * call it. Recording filters share one static call list, which has to be cleared between uses,
 * while a recording effect keeps a list of its own.
 */
#include "CVxStoryboardBaseFilter.h"

#include "CVxStoryboardEffectInstanceContext.h"
#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "StoryboardFilterTesting.h"
#include "StoryboardLogTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// FillSettings looks the value up by this name, so the test that sets a radius must add it under
// the same one.
const CVxString kRadius("radius");

// A blur that passes its radius on as a length, as the wrapped filters do.
class CTestBlurFilter : public CVxStoryboardWrappedEffectFilter {
public:
    // The wrapped effect is looked up as "fast blur", which is not the definition's name
    // "fastBlur"; a sub-effect added under any other name is not found.
    CTestBlurFilter(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager, unsigned contextUse)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "fast blur", contextUse)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        // The radius is read at the time of the call and turned from scene units into pixels: 5 at
        // 2 pixels per unit arrives as 10.
        settings->SetFloatParam(100, ScaleLength(float(ctx->GetFloat(kRadius, info->time)), info));
    }
};

class CVxStoryboardBaseFilterTest : public StoryboardLogTest {
protected:
    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        m_owner = CRecordingEffect::Create("storyboard", m_resources.get());
        // Gives the set the definition that the wrapped-filter tests pass on through effectDef().
        m_set.SetEffectDef(m_registry.FindEffectDef(CVxString("fastBlur")));
        m_vars.reset(new CVxExpressionVarCtx);
    }

    // A recording sub-effect of the owner with the flags.
    CVxComPtr<CRecordingEffect> addSubEffect(const char* name, std::uint32_t flags)
    {
        SRecordingEffectShape shape;
        shape.flags = VxVideoEffectGpu | flags;
        // Declares the parameter that CTestBlurFilter writes its radius to; the two ids must stay
        // equal.
        shape.declare = [](CTestEffectDescriptor& descriptor) { descriptor.DeclareFloatParam(100, 0, 0, 10000); };
        CVxComPtr<CRecordingEffect> effect = CRecordingEffect::Create(name, m_resources.get(), shape);
        // Goes onto the owner of the moment, so a test that replaces m_owner has to do so before
        // adding sub-effects.
        m_owner->effect()->SetSubEffect(CVxByteArray(name), effect->effect());
        return effect;
    }

    // The filter is tied to the owner that m_owner holds at this call. Replacing m_owner later
    // does not move the filter to the new one.
    std::unique_ptr<CRecordingFilter> filterOf(const char* name)
    {
        auto filter = std::make_unique<CRecordingFilter>(m_registry.FindEffectDef(CVxString(name)), m_resources.get());
        filter->SetOwner(m_owner->effect());
        return filter;
    }

    CVxComPtr<CStoryboardTestResourceManager> m_resources { new CStoryboardTestResourceManager };
    CVxComPtr<CRecordingEffect> m_owner;
    CVxStoryboardParamRegistry m_registry { false };
    // Points at the registry, so it must stay declared after it: members are built in this order
    // and destroyed in reverse.
    CVxStoryboardParamSet m_set { &m_registry };
    CVxRefPtr<CVxExpressionVarCtx> m_vars;
};

TEST(CVxStoryboardBaseFilterScaleTest, LengthsFollowTheSceneScaleAndTheProxyScaleButNotTheAspect)
{
    // The length is 10 * pixelsPerUnit * den / num of the proxy scale: 10 * 2 * 2 / 1 = 40 and 10
    // * 2 * 1 / 2 = 10. The third row repeats the first with another aspect and still gives 40.
    const struct {
        float pixelsPerUnit;
        SVxRational proxyScale;
        SVxRational aspect;
        float length;
    } cases[] = {
        { 2, { 1, 2 }, { 1, 1 }, 40 },
        { 2, { 2, 1 }, { 1, 1 }, 10 },
        { 2, { 1, 2 }, { 4, 3 }, 40 },
        { 0.5f, { 1, 1 }, { 1, 1 }, 5 },
    };
    for (const auto& c : cases) {
        SVxStoryboardFilterRenderInfo info;
        info.pixelsPerUnit = c.pixelsPerUnit;
        info.inputProxyScale = c.proxyScale;
        info.inputAspect = c.aspect;
        EXPECT_EQ(CVxStoryboardBaseFilter::ScaleLength(10, &info), c.length);
    }
}

// Only a filter whose own name is an effect that needs equal frames checks them; one without such
// an effect always does.
TEST_F(CVxStoryboardBaseFilterTest, RendersCheckTheFramesAsTheirOwnEffectAsks)
{
    CVxStoryboardEffectInstanceContext ctx(&m_set, nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    // Aspects are compared by value, so 2:2 passes as 1:1. The fourth row differs in width,
    // position and aspect and still renders, because its "lut" effect asks for nothing. In the
    // last row only the width differs, 120 against 100, so the position check covers the size too.
    const struct {
        std::uint32_t lutFlags; // none: no "lut" sub-effect
        bool lutExists;
        SVxImagePosition output;
        SVxRational aspect;
        bool rendered;
        const char* message;
    } cases[] = {
        { 0, false, { 100, 50, 0, 0 }, { 2, 2 }, true, nullptr },
        { 0, false, { 100, 50, 0, 0 }, { 4, 3 }, false, "Input/Output image pixel aspect ratio mismatch!" },
        { 0, false, { 100, 50, 1, 0 }, { 1, 1 }, false, "Input/Output image position mismatch!" },
        { 0, true, { 120, 50, 1, 0 }, { 4, 3 }, true, nullptr },
        { VxVideoEffectMatchAspectRatio, true, { 120, 50, 0, 0 }, { 4, 3 }, false,
            "Input/Output image pixel aspect ratio mismatch!" },
        { VxVideoEffectMatchPosition, true, { 120, 50, 0, 0 }, { 1, 1 }, false,
            "Input/Output image position mismatch!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "passes");
        // A new owner for each row, or the "lut" of an earlier row would still be there with its
        // flags.
        m_owner = CRecordingEffect::Create("storyboard", m_resources.get());
        if (c.lutExists)
            addSubEffect("lut", c.lutFlags);
        const std::unique_ptr<CRecordingFilter> filter = filterOf("lut");
        STestFrameShape shape;
        shape.imagePosition = c.output;
        shape.pixelAspectRatio = c.aspect;
        const CVxComPtr<IVxVideoFrame> output = CTestVideoFrame::create(shape);
        // Emptied before the call so that the count below belongs to this row alone.
        CRecordingFilter::Calls().clear();
        EXPECT_EQ(filter->CallRender(&ctx, 30, 2, 1, {}, {}, input.get(), output.get()), c.rendered);
        // A refused render must stop before it reaches the filter's own drawing, so it leaves no
        // record.
        EXPECT_EQ(CRecordingFilter::Calls().size(), c.rendered ? 1u : 0u);
        const std::string log = takeLog();
        if (c.message)
            EXPECT_THAT(log, HasSubstr(c.message));
    }
    // The next test expects an empty list without clearing it first.
    CRecordingFilter::Calls().clear();
}

TEST_F(CVxStoryboardBaseFilterTest, TheCallWrappersBuildTheRecordAndRefuseMissingArguments)
{
    const std::unique_ptr<CRecordingFilter> filter = filterOf("lut");
    CVxStoryboardEffectInstanceContext ctx(&m_set, nullptr, m_vars.get());
    // The 2:1 pixel aspect makes 100 pixels 200 units wide, so the centred rectangle starts at
    // -100 in both records below.
    const CVxComPtr<IVxVideoFrame> frame = TestFrame(100, 50, { 2, 1 });
    SVxImagePosition position = {};
    SVxRational aspect = { 1, 1 };
    SVxRational proxy = { 1, 1 };
    // Each of the four calls lacks one thing: the context, the input frame, the output frame or
    // the place for the position. None may reach the filter.
    EXPECT_FALSE(filter->CallIsIdentity(nullptr, 0, 1, {}, {}, frame.get()));
    EXPECT_FALSE(filter->CallIsIdentity(&ctx, 0, 1, {}, {}, nullptr));
    EXPECT_FALSE(filter->CallRender(&ctx, 0, 1, 1, {}, {}, frame.get(), nullptr));
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(frame.get());
    EXPECT_FALSE(filter->CallCalcOutputGeometry(&ctx, 0, 1, geometry, {}, nullptr, &aspect, &proxy));
    EXPECT_TRUE(CRecordingFilter::Calls().empty());

    // This false is the filter's own answer and not a refusal, as the call is recorded.
    EXPECT_FALSE(filter->CallIsIdentity(&ctx, 12, 3, { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, frame.get()));
    ASSERT_TRUE(filter->CallCalcOutputGeometry(&ctx, 13, 3, geometry, { 5, 6, 7, 8 }, &position, &aspect, &proxy));
    // The position started at zero and the aspect at 1:1, so 100 and 2 show that the call wrote
    // the input's geometry into them.
    EXPECT_EQ(position.width, 100u);
    EXPECT_EQ(aspect.num, 2);
    const std::vector<SRecordedFilterCall> calls = CRecordingFilter::Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The identity test sees the frame's rectangle in full coordinates, and gain 1.
    EXPECT_EQ(calls[0].info.inputImageRect.left, -100);
    // The first rectangle passed, { 1, 2, 3, 4 }, is the output one, so its top is 2.
    EXPECT_EQ(calls[0].info.outputRect.top, 2);
    EXPECT_EQ(calls[0].info.hdrGain, 1);
    EXPECT_EQ(calls[0].info.time, 12);
    // The geometry call's output rectangle is its input's.
    EXPECT_EQ(calls[1].info.outputRect.left, -100);
    EXPECT_EQ(calls[1].info.inputRect.left, 5);
    CRecordingFilter::Calls().clear();
}

TEST_F(CVxStoryboardBaseFilterTest, AWrappedFilterWithoutItsEffectIsSkippedAndFailsToDraw)
{
    CTestBlurFilter filter(m_set.effectDef(), m_resources.get(), CVxStoryboardWrappedEffectFilter::NoContext);
    filter.SetOwner(m_owner->effect());
    CVxStoryboardEffectInstanceContext ctx(&m_set, nullptr, m_vars.get());
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    SVxStoryboardFilterRenderInfo info;
    SVxImagePosition position = {};
    SVxRational aspect = { 1, 1 };
    SVxRational proxy = { 1, 1 };
    // Counting as identity lets a caller pass the input on unchanged; drawing or asking for
    // geometry anyway fails.
    EXPECT_TRUE(filter.IsIdentity(&ctx, &info, input.get()));
    EXPECT_FALSE(filter.Render(&ctx, input.get(), &info, output.get()));
    EXPECT_FALSE(filter.CalcOutputGeometry(&ctx, &info, &position, &aspect, &proxy));
}

// Every call makes new settings on the wrapped effect holding the element's values and the gain,
// so what the filter leaves unset keeps its declared default.
TEST_F(CVxStoryboardBaseFilterTest, AWrappedFilterDrivesItsEffectWithFreshSettingsAndTheContextItNames)
{
    const CVxComPtr<CRecordingEffect> blur = addSubEffect("fast blur", 0);
    // Differs from the 100 x 50 input, so the width of 140 checked below can only come from the
    // effect.
    blur->outputPosition = SVxImagePosition { 140, 60, 0, 0 };
    const CVxComPtr<CTestEffectDescriptor> contexts = CTestEffectDescriptor::create("fast blur", EffectShape(0));
    IVxEffectContext* made = nullptr;
    contexts->CreateEffectContext(false, &made);
    const CVxComPtr<IVxEffectContext> effectContext(made);
    // A set of its own, so the radius does not end up in the fixture's set. The context takes a
    // raw pointer to it, so the set is declared first and outlives it.
    const auto set = std::make_unique<CVxStoryboardParamSet>(&m_registry);
    set->SetEffectDef(m_set.effectDef());
    SVxStoryboardParamValue radius;
    radius.name = kRadius;
    radius.type = VxStoryboardParamFloat;
    radius.number = 5;
    set->AddValue(radius);
    CVxStoryboardEffectInstanceContext ctx(set.get(), effectContext.get(), m_vars.get());
    // With this choice the render call carries the effect context, while the identity call gets
    // null.
    CTestBlurFilter filter(m_set.effectDef(), m_resources.get(), CVxStoryboardWrappedEffectFilter::RenderWithContext);
    filter.SetOwner(m_owner->effect());

    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> output = TestFrame(100, 50);
    SVxStoryboardFilterRenderInfo info = {};
    info.inputPosition = { 100, 50, 0, 0 };
    info.pixelsPerUnit = 2;
    info.hdrGain = 3;
    // The filter hands on the effect's own answer, so both values are tried. These are the first
    // two recorded calls.
    blur->passThrough = true;
    EXPECT_TRUE(filter.IsIdentity(&ctx, &info, input.get()));
    blur->passThrough = false;
    EXPECT_FALSE(filter.IsIdentity(&ctx, &info, input.get()));
    EXPECT_TRUE(filter.Render(&ctx, input.get(), &info, output.get()));
    SVxImagePosition position = {};
    SVxRational aspect = { 1, 1 };
    SVxRational proxy = { 1, 1 };
    ASSERT_TRUE(filter.CalcOutputGeometry(&ctx, &info, &position, &aspect, &proxy));
    EXPECT_EQ(position.width, 140u);

    // Two identity tests, the render and the geometry call, in that order; the indices below
    // depend on it.
    ASSERT_EQ(blur->calls.size(), 4u);
    const SRecordedEffectCall& render = blur->calls[2];
    EXPECT_EQ(render.operation, "render");
    EXPECT_EQ(render.settings->GetFloatParam(100), 10);
    EXPECT_FLOAT_EQ(render.settings->GetSdrToHdrRgbGain(), 3);
    EXPECT_EQ(render.context, effectContext.get());
    EXPECT_EQ(blur->calls[0].context, nullptr);
    // Both records still hold their settings, so different addresses mean different objects and
    // not reused memory.
    EXPECT_NE(blur->calls[0].settings.get(), blur->calls[1].settings.get());
    // A failure of the effect must come back as false from the filter.
    blur->renderResult = VxResultFailure;
    EXPECT_FALSE(filter.Render(&ctx, input.get(), &info, output.get()));
}

} // namespace
