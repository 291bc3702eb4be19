#include "CVxBaseVideoEffect.h"
#include "CTestEffectDescriptor.h"
#include "CTestVideoFrame.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Takes host RGBA on every input and counts what the base calls.
class CCountingEffect : public CVxBaseVideoEffect {
public:
    int initRenderers = 0;
    int releaseRenderers = 0;
    int renders = 0;
    int prepares = 0;
    VxResult initResult = VxResultSuccess;
    bool refuseSubEffect = false;

protected:
    void GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out) override
    {
        out->push_back(VxPixelFormatRGBA);
    }
    VxResult InitRenderer() override
    {
        ++initRenderers;
        return initResult;
    }
    void ReleaseRenderer() override { ++releaseRenderers; }
    void PrepareResources() override { ++prepares; }
    bool ShouldPrepareSubEffect(const CVxByteArray&) override { return !refuseSubEffect; }
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        ++renders;
        return VxResultSuccess;
    }
};

class CVxBaseVideoEffectTest : public LoggerTest {
protected:
    // An effect of the flag word and input range, bound without a resource manager.
    CVxComPtr<CCountingEffect> makeEffect(std::uint32_t flags, std::int32_t minInputs = 1, std::int32_t maxInputs = 1)
    {
        STestEffectShape shape;
        shape.flags = flags;
        shape.minInputCount = minInputs;
        shape.maxInputCount = maxInputs;
        shape.hasContexts = true;
        auto descriptor = CTestEffectDescriptor::create("counting", shape);
        CVxComPtr<CCountingEffect> effect(new CCountingEffect);
        effect->InitEffect(descriptor.get(), nullptr, 0x1FF);
        return effect;
    }

    static CVxComPtr<IVxVideoFrame> hostFrame(STestFrameShape shape = {})
    {
        shape.pixelFormat = VxPixelFormatRGBA;
        shape.memoryLocation = VxMemoryLocationHost;
        return CTestVideoFrame::create(shape);
    }
};

TEST_F(CVxBaseVideoEffectTest, TheInputCheckGuardsCountsAndNullEntries)
{
    auto effect = makeEffect(0, 0, 2);
    IVxVideoEffect* fx = effect->videoEffect();
    // A count of 0 passes without the array being looked at.
    EXPECT_EQ(fx->GetOutputPixelFormat(nullptr, 0, nullptr, 0), -1);
    std::uint32_t pass = 0;
    EXPECT_FALSE(fx->IsPassThrough(nullptr, 0, nullptr, nullptr, 0, &pass));

    auto frame = hostFrame();
    IVxVideoFrame* inputs[3] = { frame.get(), nullptr, frame.get() };
    std::string output = debugOutputOf([&] { EXPECT_EQ(fx->GetOutputPixelFormat(inputs, 3, nullptr, 0), -1); });
    EXPECT_NE(output.find("Invalid input frame number!"), std::string::npos);
    output = debugOutputOf([&] { EXPECT_EQ(fx->GetOutputPixelFormat(inputs, 2, nullptr, 0), -1); });
    EXPECT_NE(output.find("The 1th input frame is null! video effect=counting"), std::string::npos);

    SVxDefaultGeometry geometry;
    SVxImagePosition position;
    SVxRational par, proxy;
    EXPECT_EQ(fx->GetOutputGeometry(nullptr, 1, nullptr, nullptr, 0, &geometry, &position, &par, &proxy),
        VxResultNullPointer);
    EXPECT_EQ(fx->GetOutputGeometry(inputs, 2, nullptr, nullptr, 0, &geometry, &position, &par, &proxy),
        VxResultInvalidArgument);
}

TEST_F(CVxBaseVideoEffectTest, NullInputsAreSkippedWhenTheFlagsAllowThem)
{
    auto effect = makeEffect(VxVideoEffectAllowsNullInputs, 0, 3);
    auto frame = hostFrame();
    IVxVideoFrame* inputs[3] = { nullptr, frame.get(), nullptr };
    EXPECT_EQ(effect->videoEffect()->GetOutputPixelFormat(inputs, 3, nullptr, 0), VxPixelFormatRGBA);
    auto output = hostFrame();
    EXPECT_EQ(effect->videoEffect()->Render(inputs, 3, output.get(), nullptr, nullptr, 0), VxResultSuccess);
}

TEST_F(CVxBaseVideoEffectTest, InputFormatsAreAnsweredPerInputWithinTheRange)
{
    auto effect = makeEffect(0, 1, 2);
    std::vector<std::int32_t> formats;
    effect->videoEffect()->GetSupportedInputPixelFormats(1, &formats);
    EXPECT_EQ(formats, std::vector<std::int32_t> { VxPixelFormatRGBA });
    const std::string output
        = debugOutputOf([&] { effect->videoEffect()->GetSupportedInputPixelFormats(2, &formats); });
    EXPECT_TRUE(formats.empty());
    EXPECT_NE(output.find("Input frame index out of bound"), std::string::npos);

    auto gpu = CTestVideoFrame::create();
    IVxVideoFrame* inputs[1] = { gpu.get() };
    EXPECT_EQ(effect->videoEffect()->GetOutputPixelFormat(inputs, 1, nullptr, 0), -1);
}

struct SRenderCheck {
    const char* what;
    std::uint32_t flags;
    STestFrameShape input;
    STestFrameShape output;
    VxResult expected;
    const char* message;
};

TEST_F(CVxBaseVideoEffectTest, RenderChecksEveryInputAgainstTheOutputAsTheFlagsAsk)
{
    STestFrameShape host;
    host.pixelFormat = VxPixelFormatRGBA;
    host.memoryLocation = VxMemoryLocationHost;
    STestFrameShape moved = host;
    moved.imagePosition.centerX = 4;
    STestFrameShape stretched = host;
    stretched.pixelAspectRatio = { 4, 3 };
    STestFrameShape proxied = host;
    proxied.proxyScale = { 1, 2 };
    STestFrameShape halved = host;
    halved.proxyScale = { 2, 4 };
    STestFrameShape turned = host;
    turned.displayRotation = 1;
    STestFrameShape gpu = host;
    gpu.memoryLocation = VxMemoryLocationGpu;
    STestFrameShape gray = host;
    gray.pixelFormat = VxPixelFormatGRAY8;

    const SRenderCheck cases[] = {
        { "matching frames", 0xE0, host, host, VxResultSuccess, nullptr },
        { "GPU output of a host effect", 0, host, gpu, VxResultInvalidArgument,
            "The onput frame's memory location is not matching! video effect=counting" },
        { "unsupported input format", 0, gray, host, VxResultInvalidArgument,
            "The 0th input frame's pixel format is not supported! video effect=counting" },
        { "GPU input of a host effect", 0, gpu, host, VxResultInvalidArgument,
            "The 0th input frame's memory location is not matching! video effect=counting" },
        { "moved input", VxVideoEffectMatchPosition, moved, host, VxResultInvalidArgument,
            "The 0th input frame's image position is not equal to that of output frame! video effect=counting" },
        { "moved input, position unchecked", VxVideoEffectMatchPosition | VxVideoEffectSkipPositionCheck, moved, host,
            VxResultSuccess, nullptr },
        { "moved input, position free", 0, moved, host, VxResultSuccess, nullptr },
        { "stretched input", VxVideoEffectMatchAspectRatio, stretched, host, VxResultInvalidArgument,
            "The 0th input frame's pixel apsect ratio is not equal to that of output frame! video effect=counting" },
        { "proxied input", VxVideoEffectMatchProxyScale, proxied, host, VxResultInvalidArgument,
            "The 0th input frame's proxy scale is not equal to that of output frame! video effect=counting" },
        { "equal proxy written otherwise", VxVideoEffectMatchProxyScale, halved, proxied, VxResultSuccess, nullptr },
        { "turned input", 0, turned, host, VxResultInvalidArgument,
            "The 0th input frame's display rotation property is not equal to that of output frame! video "
            "effect=counting" },
        { "settings missing", VxVideoEffectNeedsSettings, host, host, VxResultNullPointer,
            "Effect settings object is missing! video effect=counting" },
        { "context missing", VxVideoEffectUsesContext, host, host, VxResultNullPointer,
            "Effect context object is missing! video effect=counting" },
    };
    for (const SRenderCheck& c : cases) {
        auto effect = makeEffect(c.flags);
        auto input = CTestVideoFrame::create(c.input);
        auto output = CTestVideoFrame::create(c.output);
        IVxVideoFrame* inputs[1] = { input.get() };
        VxResult result = 0;
        const std::string log = debugOutputOf(
            [&] { result = effect->videoEffect()->Render(inputs, 1, output.get(), nullptr, nullptr, 0); });
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(effect->renders, c.expected == VxResultSuccess ? 1 : 0) << c.what;
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
        }
    }
}

TEST_F(CVxBaseVideoEffectTest, ANegativeRenderFlagSkipsTheChecksButNotTheRenderer)
{
    auto effect = makeEffect(VxVideoEffectNeedsSettings);
    EXPECT_EQ(effect->videoEffect()->Render(nullptr, 5, nullptr, nullptr, nullptr, -1), VxResultSuccess);
    EXPECT_EQ(effect->videoEffect()->Render(nullptr, 5, nullptr, nullptr, nullptr, -1), VxResultSuccess);
    EXPECT_EQ(effect->initRenderers, 1);
    EXPECT_EQ(effect->renders, 2);
    effect->videoEffect()->ReleaseRenderer();
    effect->videoEffect()->ReleaseRenderer();
    EXPECT_EQ(effect->releaseRenderers, 1);
    effect->videoEffect()->Render(nullptr, 0, nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(effect->initRenderers, 2);
}

TEST_F(CVxBaseVideoEffectTest, AFailedRendererIsReportedAndTriedAgain)
{
    auto effect = makeEffect(0);
    effect->initResult = VxResultNoGpuContext;
    std::string log = debugOutputOf([&] {
        EXPECT_EQ(effect->videoEffect()->Render(nullptr, 0, nullptr, nullptr, nullptr, -1), VxResultNoGpuContext);
    });
    EXPECT_NE(log.find("InitRenderer() failed for video effect counting"), std::string::npos);
    log = debugOutputOf([&] { effect->videoEffect()->PrepareResources(); });
    EXPECT_NE(log.find("InitRenderer() failed for video effect counting"), std::string::npos);
    EXPECT_EQ(effect->prepares, 0);
    EXPECT_EQ(effect->renders, 0);
    EXPECT_EQ(effect->initRenderers, 2);
    effect->videoEffect()->ReleaseRenderer();
    EXPECT_EQ(effect->releaseRenderers, 0);
}

TEST_F(CVxBaseVideoEffectTest, SubEffectsKeepTheirFirstEntryAndArePreparedWhenAccepted)
{
    auto parent = makeEffect(0);
    auto first = makeEffect(0);
    auto second = makeEffect(0);
    parent->videoEffect()->SetSubEffect(CVxByteArray("blur"), first->videoEffect());
    parent->videoEffect()->SetSubEffect(CVxByteArray("blur"), second->videoEffect());
    IVxVideoEffect* found = nullptr;
    parent->videoEffect()->GetSubEffect(CVxByteArray("blur"), &found);
    EXPECT_EQ(found, first->videoEffect());
    found->Release();
    parent->videoEffect()->GetSubEffect(CVxByteArray("other"), &found);
    EXPECT_EQ(found, nullptr);

    parent->videoEffect()->PrepareResources();
    EXPECT_EQ(parent->prepares, 1);
    EXPECT_EQ(first->prepares, 1);
    EXPECT_EQ(second->prepares, 0);
    parent->refuseSubEffect = true;
    parent->videoEffect()->PrepareResources();
    EXPECT_EQ(first->prepares, 1);
}

TEST_F(CVxBaseVideoEffectTest, TheDefaultGeometryIsTheFirstSizedInput)
{
    auto effect = makeEffect(VxVideoEffectAllowsNullInputs, 0, 3);
    STestFrameShape empty;
    empty.imagePosition = { 0, 10, 0, 0 };
    STestFrameShape sized;
    sized.imagePosition = { 20, 10, 3, 4 };
    sized.pixelAspectRatio = { 2, 1 };
    auto emptyFrame = CTestVideoFrame::create(empty);
    auto sizedFrame = CTestVideoFrame::create(sized);
    IVxVideoFrame* inputs[3] = { nullptr, emptyFrame.get(), sizedFrame.get() };
    SVxDefaultGeometry geometry { 1280, 720, { 1, 1 }, { 1, 2 } };
    SVxImagePosition position;
    SVxRational par, proxy;
    ASSERT_EQ(
        effect->videoEffect()->GetOutputGeometry(inputs, 3, nullptr, nullptr, 0, &geometry, &position, &par, &proxy),
        VxResultSuccess);
    EXPECT_EQ(position.width, 20u);
    EXPECT_EQ(position.centerY, 4);
    EXPECT_EQ(par.num, 2);
    ASSERT_EQ(
        effect->videoEffect()->GetOutputGeometry(inputs, 2, nullptr, nullptr, 0, &geometry, &position, &par, &proxy),
        VxResultSuccess);
    EXPECT_EQ(position.width, 1280u);
    EXPECT_EQ(position.centerX, 0);
    EXPECT_EQ(proxy.den, 2);
}

TEST(CVxBaseVideoEffectUnionTest, TheUnionCoversEverySizedInput)
{
    // A 1080p clip beside a portrait one moved right, in display units; a widthless input is left out.
    SVxInputGeometry landscape;
    landscape.imagePosition = { 1920, 1080, 0, 0 };
    landscape.displayRect = { -960, 540, 960, -540 };
    SVxInputGeometry portrait;
    portrait.imagePosition = { 720, 1280, 1000, 0 };
    portrait.pixelAspectRatio = { 2, 1 };
    portrait.proxyScale = { 1, 2 };
    portrait.displayRect = { 640, 640, 1360, -640 };
    SVxInputGeometry widthless;
    widthless.imagePosition = { 0, 4000, 0, 0 };
    widthless.displayRect = { -5000, 5000, 5000, -5000 };
    const SVxDefaultGeometry reference { 1280, 720, { 4, 3 }, { 1, 1 } };
    SVxImagePosition position {};
    SVxRational par {}, proxy {};
    ASSERT_EQ(CVxBaseVideoEffect::GetUnionOutputGeometry(
                  { widthless, landscape, portrait }, reference, true, &position, &par, &proxy),
        VxResultSuccess);
    EXPECT_EQ(par.num, 4);
    EXPECT_EQ(par.den, 3);
    // x back from display units through the reference's 4:3 pixels.
    EXPECT_EQ(position.width, 1740u);
    EXPECT_EQ(position.height, 1280u);
    EXPECT_EQ(position.centerX, -720 + 870);
    EXPECT_EQ(position.centerY, 0);

    ASSERT_EQ(CVxBaseVideoEffect::GetUnionOutputGeometry({ portrait, landscape }, reference, false, &position, &par, &proxy),
        VxResultSuccess);
    EXPECT_EQ(par.num, 2);
    EXPECT_EQ(proxy.den, 2);

    ASSERT_EQ(CVxBaseVideoEffect::GetUnionOutputGeometry({ widthless }, reference, false, &position, &par, &proxy),
        VxResultSuccess);
    EXPECT_EQ(position.width, 1u);
    EXPECT_EQ(position.height, 1u);
    EXPECT_EQ(position.centerX, 0);
    EXPECT_EQ(par.num, 4);
}

TEST_F(CVxBaseVideoEffectTest, SettingsAndContextsAreRequiredAsTheFlagsSay)
{
    auto effect = makeEffect(VxVideoEffectNeedsSettings);
    auto frame = hostFrame();
    IVxVideoFrame* inputs[1] = { frame.get() };
    std::uint32_t pass = 0;
    const std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(effect->videoEffect()->IsPassThrough(inputs, 1, nullptr, nullptr, 0, &pass)); });
    EXPECT_NE(log.find("Effect settings object is missing! video effect=counting"), std::string::npos);
    std::vector<SVxInputGeometry> geometries(1);
    SVxDefaultGeometry geometry;
    SVxImagePosition position;
    SVxRational par, proxy;
    EXPECT_EQ(
        effect->videoEffect()->QueryOutputGeometry(geometries, nullptr, nullptr, 0, &geometry, &position, &par, &proxy),
        VxResultNullPointer);

    IVxEffectContext* context = reinterpret_cast<IVxEffectContext*>(1);
    EXPECT_EQ(effect->videoEffect()->CreateEffectContext(false, &context), VxResultNotImplemented);
    EXPECT_EQ(context, nullptr);
    auto withContexts = makeEffect(VxVideoEffectUsesContext);
    ASSERT_EQ(withContexts->videoEffect()->CreateEffectContext(true, &context), VxResultSuccess);
    EXPECT_TRUE(context->GetCreationFlag());
    context->Release();
}

TEST_F(CVxBaseVideoEffectTest, InfoAndDescriptorComeFromTheBinding)
{
    auto effect = makeEffect(0xE0, 1, 2);
    SVxEffectInfo info;
    ASSERT_EQ(effect->videoEffect()->GetEffectInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.name, "counting");
    EXPECT_EQ(info.flags, 0xE0u);
    EXPECT_EQ(info.maxInputCount, 2);
    IVxVideoEffectResourceManager* manager = reinterpret_cast<IVxVideoEffectResourceManager*>(1);
    EXPECT_EQ(effect->videoEffect()->GetResourceManager(&manager), VxResultSuccess);
    EXPECT_EQ(manager, nullptr);
    void* found = nullptr;
    ASSERT_EQ(effect->videoEffect()->QueryInterface(IID_IVxVideoEffect, &found), VxResultSuccess);
    EXPECT_EQ(found, effect->videoEffect());
    effect->videoEffect()->Release();
    IVxEffectSettings* settings = nullptr;
    ASSERT_EQ(effect->videoEffect()->CreateEffectSettings(&settings), VxResultSuccess);
    settings->Release();
}

} // namespace
