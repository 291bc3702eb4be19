// What every built effect of the clip, blur, colour, stylising, warp, mask, transition and beauty families
// must do alike, checked on each row that has an effect creator, so that an effect is held to it
// the day it lands: the flags and inputs of its row, creation without a resource manager, a thread
// without a GPU context, inputs stored either way up, half-float output, a renderer released
// between frames and stages that are missing from the bundles.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "SVxBuiltinEffectRow.h"
#include "SVxEffectInfo.h"
#include "VxBuiltinEffects.h"
#include "VxExpectedDescriptors.h"
#include "VxHideEffectStages.h"
#include "VxPixelFormat.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool HasEffectCreator(const std::vector<SVxBuiltinVideoEffectRow>& registry, const char* name)
{
    return std::any_of(registry.begin(), registry.end(),
        [name](const SVxBuiltinVideoEffectRow& row) { return std::strcmp(row.name, name) == 0 && row.effectCreator; });
}

bool NeedsAPersonDetector(const SExpectedDescriptor& expected)
{
    return std::any_of(expected.subEffects.begin(), expected.subEffects.end(),
        [](const char* sub) { return std::strcmp(sub, "segmentation") == 0; });
}

// The families whose effects share the frame; the rows of other libraries keep their own shapes.
// An effect whose listed sub-effect has no effect yet (its library comes later) is never made by the
// engine's effect cache, and one that cuts out people needs a detector the plain frames here have
// not: their own tests give them stand-ins.
std::vector<SExpectedDescriptor> ConformingRows()
{
    std::vector<SExpectedDescriptor> rows;
    const std::vector<SVxBuiltinVideoEffectRow> registry = VxBuiltinVideoEffectRows();
    for (auto family : { PositionerDescriptors, BlurDescriptors, DetailDescriptors, ColorDescriptors,
             StylizeDescriptors, WarpDescriptors, TransitionDescriptors, MaskDescriptors, BeautyDescriptors }) {
        for (const SExpectedDescriptor& expected : family()) {
            for (const SVxBuiltinVideoEffectRow& row : registry) {
                // "custom gpu" draws nothing of its own: its picture is the caller's renderer's.
                const bool subEffectsMade = std::all_of(expected.subEffects.begin(), expected.subEffects.end(),
                    [&registry](const char* sub) { return HasEffectCreator(registry, sub); });
                if (std::strcmp(row.name, expected.name) == 0 && row.effectCreator && subEffectsMade
                    && !NeedsAPersonDetector(expected) && std::strcmp(row.name, "custom gpu") != 0)
                    rows.push_back(expected);
            }
        }
    }
    return rows;
}

// Smooth, opaque and not symmetric, so that a flipped or shifted result shows.
SCpuImage ConformancePicture()
{
    return SCpuImage::Generate(16, 12, [](int x, int y) {
        return RgbaF { float(x * 16) / 255.0f, float(y * 20) / 255.0f, float(100 + x * 4 + y * 3) / 255.0f, 1.0f };
    });
}

SCpuImage InEightBitRange(SCpuImage image)
{
    for (RgbaF& pixel : image.pixels) {
        for (float& channel : pixel)
            channel = std::clamp(channel, 0.0f, 1.0f);
    }
    return image;
}

// Settings under which effects whose picture changes from render to render draw the same one each
// time, so that the renders this suite compares can agree.
void HoldStill(const char* name, IVxEffectSettings* settings)
{
    // The grain is seeded afresh on every render; no reach, no grain.
    if (std::strcmp(name, "particle blur") == 0)
        settings->SetFloatParam(100, 0.0);
    // The grain's hashes magnify the last bit of a texture coordinate, which differs with the rows'
    // order; grain below an 8-bit step.
    if (std::strcmp(name, "noise") == 0)
        settings->SetFloatParam(100, 0.001);
}

// Settings under which effects that pass their input through by default draw: the strokes of a
// description across the picture.
void GiveWork(const char* name, IVxEffectSettings* settings)
{
    if (std::strcmp(name, "line painting") == 0) {
        settings->SetStringParam(400,
            CVxString("{\"lines\": [{\"color\": \"#FF00FF80\", \"thickness\": 3, \"markerType\": \"arrow\", "
                      "\"points\": [{\"pos\": [2, 3]}, {\"pos\": [13, 6]}, {\"pos\": [6, 10]}]}]}"));
    }
    if (std::strcmp(name, "shape") == 0) {
        settings->SetFloatParam(900, 2.0);
        settings->SetFloatParam(1100, 9.0);
        settings->SetFloatParam(1200, 5.0);
        settings->SetFloatParam(1300, 2.0);
    }
    if (std::strcmp(name, "alpha glow") == 0) {
        settings->SetFloatParam(100, 2.0);
        settings->SetFloatParam(200, 0.5);
    }
    // Its own pass rather than "lut" with a table.
    if (std::strcmp(name, "skin color") == 0) {
        settings->SetBooleanParam(600, 0);
        settings->SetIntParam(200, 3);
    }
    if (std::strcmp(name, "line stroking") == 0) {
        settings->SetStringParam(200,
            CVxString("{\"sceneWidth\": 16, \"sceneHeight\": 12, \"lines\": [{\"id\": 0, \"points\": ["
                      "{\"position\": {\"x\": 2, \"y\": 3}, \"width\": 1.5}, {\"position\": {\"x\": 13, \"y\": 6}},"
                      "{\"position\": {\"x\": 6, \"y\": 10}, \"width\": 1}]}]}"));
    }
}

class VxBuiltinEffectConformanceTest : public GpuEffectTest, public ::testing::WithParamInterface<SExpectedDescriptor> {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = Create();
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        HoldStill(GetParam().name, settings.get());
        GiveWork(GetParam().name, settings.get());
        effectContext = ContextFor(effect.get());
    }
    void TearDown() override
    {
        effectContext.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    CVxComPtr<IVxVideoEffect> Create() { return CreateEffect(GetParam().name); }
    CVxComPtr<IVxEffectContext> ContextFor(IVxVideoEffect* made)
    {
        if (!(GetParam().flags & VxVideoEffectUsesContext))
            return {};
        IVxEffectContext* context = nullptr;
        EXPECT_EQ(made->CreateEffectContext(false, &context), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(context);
    }
    // As many copies of the picture as the effect takes at least.
    std::vector<CVxComPtr<IVxVideoFrame>> Inputs(ETestRows rows, bool halfFloat = false)
    {
        std::vector<CVxComPtr<IVxVideoFrame>> inputs;
        for (std::int32_t i = 0; i < std::max(GetParam().minInputCount, 1); ++i)
            inputs.push_back(FrameOf(ConformancePicture(), rows, halfFloat));
        return inputs;
    }
    // The effect's output for the inputs, in the frame it asks for, rendered as the framework does:
    // inputs placed on that frame first where the effect asks for it.
    CVxComPtr<IVxVideoFrame> Render(IVxVideoEffect* made, IVxEffectContext* context,
        const std::vector<CVxComPtr<IVxVideoFrame>>& inputs, VxResult* result)
    {
        std::vector<IVxVideoFrame*> pointers;
        for (const CVxComPtr<IVxVideoFrame>& input : inputs)
            pointers.push_back(input.get());
        const std::uint32_t count = std::uint32_t(pointers.size());
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        // Large enough that no grown output is reduced.
        const SVxDefaultGeometry fallback { 1920, 1080, { 1, 1 }, { 1, 1 } };
        EXPECT_EQ(made->GetOutputGeometry(
                      pointers.data(), count, settings.get(), context, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        const std::int32_t format = made->GetOutputPixelFormat(pointers.data(), count, settings.get(), 0);
        CVxComPtr<IVxVideoFrame> output = NewFrame(format == VxPixelFormatTextureRGBA16F, position, proxy, aspect);
        *result = RenderVideoEffectToFrame(
            made, pointers.data(), count, settings.get(), context, 0, &fallback, output.get());
        return output;
    }
    SCpuImage Rendered(const std::vector<CVxComPtr<IVxVideoFrame>>& inputs)
    {
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = Render(effect.get(), effectContext.get(), inputs, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> effectContext;
};

} // namespace

TEST_P(VxBuiltinEffectConformanceTest, AnswersItsRowsFlagsAndInputs)
{
    SVxEffectInfo info;
    ASSERT_EQ(effect->GetEffectInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.flags, GetParam().flags);
    EXPECT_EQ(info.minInputCount, GetParam().minInputCount);
    EXPECT_EQ(info.maxInputCount, GetParam().maxInputCount);
    EXPECT_EQ(info.progressParamId, GetParam().progressParamId);

    IVxVideoEffect* made = nullptr;
    const VxResult withoutManager = CreateBuiltinVideoEffect(GetParam().name, nullptr, 1, &made);
    const CVxComPtr<IVxVideoEffect> unmanaged(made);
    if (GetParam().flags & VxVideoEffectNoResourceManager) {
        EXPECT_EQ(withoutManager, VxResultSuccess);
    } else {
        EXPECT_EQ(withoutManager, VxResultNullPointer);
        EXPECT_EQ(made, nullptr);
    }
}

TEST_P(VxBuiltinEffectConformanceTest, AThreadWithoutAGpuContextIsRefusedAndLaterFramesRender)
{
    const auto inputs = Inputs(ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 16, 12, 0, 0 });
    // Without the input checks, which a grown output would not pass with these frames.
    std::vector<IVxVideoFrame*> pointers;
    for (const CVxComPtr<IVxVideoFrame>& input : inputs)
        pointers.push_back(input.get());
    context->DoneCurrent();
    VxResult withoutContext = VxResultSuccess;
    const std::string log = debugOutputOf([&] {
        withoutContext = effect->Render(
            pointers.data(), std::uint32_t(pointers.size()), output.get(), settings.get(), effectContext.get(), -1);
    });
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(withoutContext, VxResultNoGpuContext);
    EXPECT_NE(
        log.find(std::string("QELA context is not available! video effect=") + GetParam().name), std::string::npos)
        << log;
    Rendered(inputs);
}

TEST_P(VxBuiltinEffectConformanceTest, RendersTheSamePictureWhicheverWayItsInputsAreStored)
{
    const SCpuImage uploaded = Rendered(Inputs(ETestRows::Uploaded));
    EXPECT_TRUE(ImagesNear(Rendered(Inputs(ETestRows::Rendered)), uploaded, 1.5f / 255));

    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> half
        = Render(effect.get(), effectContext.get(), Inputs(ETestRows::Rendered, true), &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_EQ(half->GetPixelFormat(), VxPixelFormatTextureRGBA16F);
    // Half-float frames keep what 8-bit ones clamp (a sharpened edge below 0). The cartoon's bands
    // turn a colour that 8 bits round across a band's edge into the neighbouring band; the line
    // refiner's strokes follow a direction field that 8 bits round to other directions. Beauty's
    // tables go through "lut", whose half-float reads of a table differ from its 8-bit ones.
    if (std::strcmp(GetParam().name, "cartoon") != 0 && std::strcmp(GetParam().name, "line refiner") != 0
        && std::strcmp(GetParam().name, "beauty") != 0)
        EXPECT_TRUE(ImagesNear(InEightBitRange(Read(half.get())), uploaded, 2.0f / 255));

    // A released renderer starts again on the next frame.
    effect->ReleaseRenderer();
    EXPECT_TRUE(ImagesNear(Rendered(Inputs(ETestRows::Uploaded)), uploaded, 0));
}

TEST_P(VxBuiltinEffectConformanceTest, WithoutItsStagesTheInputShowsAndTheRenderFails)
{
    const auto inputs = Inputs(ETestRows::Uploaded);
    const SCpuImage withStages = Rendered(inputs);
    VxResult result = VxResultSuccess;
    SCpuImage withoutStages;
    {
        const CVxHiddenEffectStages hidden;
        const CVxComPtr<IVxVideoEffect> fresh = Create();
        const CVxComPtr<IVxEffectContext> freshContext = ContextFor(fresh.get());
        const CVxComPtr<IVxVideoFrame> output = Render(fresh.get(), freshContext.get(), inputs, &result);
        withoutStages = Read(output.get());
    }
    // Input 0 as the framework placed it: in the middle of a grown output.
    SCpuImage placed(withStages.width, withStages.height);
    const SCpuImage picture = ConformancePicture();
    const int left = (placed.width - picture.width) / 2;
    const int top = (placed.height - picture.height) / 2;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            placed.at(left + x, top + y) = picture.at(x, y);
    }
    // An effect that draws without stages of its own ("crop" copies) renders as ever; one whose
    // answers success without its stages by design ("kaleido") leaves input 0.
    if (result == VxResultSuccess) {
        EXPECT_TRUE(ImagesNear(withoutStages, withStages, 0) || ImagesNear(withoutStages, placed, 0));
        return;
    }
    EXPECT_EQ(result, VxResultFailure);
    // A direction field shows no direction rather than a picture.
    if (std::strcmp(GetParam().name, "tangent field") == 0) {
        EXPECT_TRUE(
            ImagesNear(withoutStages, SCpuImage(placed.width, placed.height, { 0.5f, 0.5f, 0, 1 }), 1.0f / 255));
        return;
    }
    EXPECT_TRUE(ImagesNear(withoutStages, placed, 0)) << "input 0 shows";
}

INSTANTIATE_TEST_SUITE_P(BuiltEffects, VxBuiltinEffectConformanceTest, ::testing::ValuesIn(ConformingRows()),
    [](const ::testing::TestParamInfo<SExpectedDescriptor>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
