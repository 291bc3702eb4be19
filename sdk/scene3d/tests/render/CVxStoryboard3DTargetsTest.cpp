// The render targets and buffers "storyboard3d" asks of devices that llvmpipe is not: a recording
// back end answers the device features, and every pass's target is kept as the back end sees it.
#include "CQelGraphicsRenderTarget.h"
#include "CRecordingCommandBuffer.h"
#include "CRecordingQelContext.h"
#include "CTestTextureFrame.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DDesc_p.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// What one pass drew into.
struct SRecordedPass {
    CQelTexture* texture = nullptr;
    CQelRenderBuffer* colorBuffer = nullptr;
    CQelTexture* resolve = nullptr;
    std::uint8_t samples = 1;
    std::uint32_t flags = 0;
    CQelRenderBuffer* depthBuffer = nullptr;
    std::int32_t colorLoad = QelLoadDontCare;
    std::int32_t colorStore = QelStoreStore;
};

// Stands in for the device. The base answers the feature queries from the set it is given, and the
// command buffers made here write each pass they begin into passes, where the tests read it.
class CTargetsContext : public CRecordingQelContext {
public:
    explicit CTargetsContext(std::set<std::int32_t> features)
        : CRecordingQelContext(std::move(features))
    {
    }
    // More samples than the effect takes.
    std::int32_t GetLimit(std::int32_t limit) const override
    {
        // The test below expects 4 samples in its buffers. Offering 8 here makes that number the
        // effect's own choice and not the device's limit.
        return limit == QelLimitMaxSamples ? 8 : CRecordingQelContext::GetLimit(limit);
    }

    // In the order the passes begin. RenderFrame empties it first, so index 0 is the first pass of
    // the latest frame.
    std::vector<SRecordedPass> passes;

protected:
    // Defined further down, because it needs the complete type of CTargetsCommandBuffer.
    CQelCommandBuffer* DoCreateCommandBuffer() override;
};

// Notes a pass's target at the moment the pass begins, then lets the recording base carry on as
// usual.
class CTargetsCommandBuffer : public CRecordingCommandBuffer {
public:
    explicit CTargetsCommandBuffer(CTargetsContext* context)
        : CRecordingCommandBuffer(context)
        , m_context(context)
    {
    }

protected:
    void DoBeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t argument) override
    {
        // Everything is copied out now, as the target is only looked at during this call. The
        // copied pointers own nothing: they serve to tell objects apart, or to query them while
        // something else keeps them alive.
        SRecordedPass pass;
        // Only the first colour attachment is kept.
        const SQelColorAttachment& color = target->colorAttachments.at(0);
        pass.texture = color.texture.get();
        pass.colorBuffer = color.renderBuffer.get();
        pass.resolve = color.GetResolveTexture();
        pass.samples = color.samples;
        pass.flags = target->flags;
        pass.depthBuffer = target->depthStencilBuffer.get();
        pass.colorLoad = target->colorLoadAction;
        pass.colorStore = target->colorStoreAction;
        m_context->passes.push_back(pass);
        CRecordingCommandBuffer::DoBeginGraphicsPass(target, argument);
    }

private:
    // Held in its derived type, since passes is not a member of the base context.
    CTargetsContext* m_context;
};

CQelCommandBuffer* CTargetsContext::DoCreateCommandBuffer()
{
    // No pointer to the new object is kept here, so the caller takes it over.
    return new CTargetsCommandBuffer(this);
}

// Owns the device, the effect and its frames. A test calls Start, then RenderFrame as often as it
// likes, and reads context->passes. Tests that go through several devices call TearDown and Start
// again for each one.
class CVxStoryboard3DTargetsTest : public testing::Test {
protected:
    // The effect on a device with the features, drawing an antialiased, depth-tested scene over
    // input 0.
    void Start(std::set<std::int32_t> features)
    {
        // Assigning drops the context of an earlier Start, so what was made on that one must have
        // been let go by TearDown before.
        context = std::make_unique<CTargetsContext>(std::move(features));
        ASSERT_TRUE(context->MakeCurrent());
        descriptor.reset(new CVxStoryboard3DDesc("storyboard3d"));
        descriptor->Initialize(true);
        // Kept as a plain pointer next to the interface, for AllocateBoneWindow and
        // GetSceneTextureSampler. It may be used for as long as effect holds the object.
        storyboard = new CVxStoryboard3D();
        storyboard->InitEffect(descriptor.get(), nullptr, 0);
        effect.reset(storyboard->videoEffect());
        IVxEffectSettings* madeSettings = nullptr;
        ASSERT_EQ(effect->CreateEffectSettings(&madeSettings), VxResultSuccess);
        settings.reset(madeSettings);
        IVxEffectContext* madeContext = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &madeContext), VxResultSuccess);
        use.reset(madeContext);
        // A quarter of the way through: 500000 of 2000000.
        settings->SetTimes(500000, 0, 2000000);
        settings->SetBooleanParam(250, true);
        // The antiAliasing and zBuffer attributes are what make the effect ask for multisampling
        // and a depth buffer. One camera and one plane are enough to give the scene a pass of its
        // own.
        settings->SetStringParam(125,
            CVxString("<storyboard3d sceneHeight=\"720\" antiAliasing=\"true\" zBuffer=\"true\"><objectTable>"
                      "<camera id=\"cam\"/><layer id=\"card\" geometryType=\"plane\"/></objectTable></storyboard3d>"));
        // The input is only sampled, so unlike the output it is made without the render target
        // flag.
        inputTexture.reset(context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, 0));
        outputTexture.reset(context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        input = CTestTextureFrame::create(inputTexture.get(), kWidth, kHeight);
        output = CTestTextureFrame::create(outputTexture.get(), kWidth, kHeight);
    }
    // Also called by tests before their first Start, when every pointer is still null, hence the
    // checks on effect and context. Frames go before their textures, and the renderer is released
    // while the context is still current, which is why DoneCurrent comes last.
    void TearDown() override
    {
        input.reset();
        output.reset();
        inputTexture.reset();
        outputTexture.reset();
        use.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        descriptor.reset();
        if (context)
            context->DoneCurrent();
    }
    VxResult RenderFrame()
    {
        context->passes.clear();
        IVxVideoFrame* inputs[1] = { input.get() };
        return effect->Render(inputs, 1, output.get(), settings.get(), use.get(), 0);
    }

    // Declared first and so destroyed last, after all members that were made on it.
    std::unique_ptr<CTargetsContext> context;
    CVxComPtr<CVxStoryboard3DDesc> descriptor;
    CVxStoryboard3D* storyboard = nullptr; // effect's
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> use;
    CVxRefPtr<CQelTexture> inputTexture;
    CVxRefPtr<CQelTexture> outputTexture;
    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxVideoFrame> output;
};

// Device features 6 (multisampling) and 7 (multisampled drawing into textures).
TEST_F(CVxStoryboard3DTargetsTest, AMultisampledFrameResolvesOnlyWhereTheDeviceCannotDrawMultisampledIntoTextures)
{
    // One device and what its two passes must look like. With ownColorBuffer set, the passes draw
    // into a separate multisample buffer and outputSamples is not looked at.
    struct SCase {
        const char* device;
        std::set<std::int32_t> features;
        bool ownColorBuffer;
        std::uint8_t outputSamples; // of the output attachment when drawn into directly
        std::uint32_t flags;
        std::int32_t depthFormat;
        std::int32_t depthSamples;
    };
    // Feature 6 alone gives a 4-sample buffer resolved into the output; 6 and 7 together put 4
    // samples on the output attachment itself, with flags 1; neither gives plain drawing with 1
    // sample. The depth buffer's sample count follows that of the colour target in each case.
    const SCase cases[] = {
        { "resolving", { 6 }, true, 1, 0, QelFormatDepth32F, 4 },
        { "into textures", { 6, 7 }, false, 4, 1, QelFormatDepth24, 4 },
        { "single-sampled", {}, false, 1, 0, QelFormatDepth32F, 1 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.device);
        // Each case needs a fresh device, since the features are fixed when the context is made.
        // The first round finds nothing to release.
        TearDown();
        Start(c.features);
        ASSERT_EQ(RenderFrame(), VxResultSuccess);
        // The background is drawn first, the scene over it in a second pass.
        ASSERT_EQ(context->passes.size(), 2u);
        const SRecordedPass& background = context->passes[0];
        const SRecordedPass& main = context->passes[1];
        // Only the first pass clears. If the main pass did not load, the background would be lost.
        EXPECT_EQ(background.colorLoad, QelLoadClear);
        EXPECT_EQ(main.colorLoad, QelLoadLoad);
        EXPECT_EQ(background.depthBuffer, nullptr);
        ASSERT_NE(main.depthBuffer, nullptr);
        EXPECT_EQ(main.depthBuffer->GetFormat(), c.depthFormat);
        EXPECT_EQ(main.depthBuffer->GetSampleCount(), c.depthSamples);
        EXPECT_EQ(main.flags, c.flags);
        if (c.ownColorBuffer) {
            // The background goes into the multisample buffer; the main pass resolves it and drops it.
            ASSERT_NE(background.colorBuffer, nullptr);
            EXPECT_EQ(background.colorBuffer, main.colorBuffer);
            EXPECT_EQ(background.colorBuffer->GetSampleCount(), 4);
            EXPECT_EQ(background.colorBuffer->GetFormat(), QelFormatRGBA8);
            // Resolving once, at the end of the main pass, is enough, as nothing reads the output
            // in between.
            EXPECT_EQ(background.resolve, nullptr);
            EXPECT_EQ(main.resolve, outputTexture.get());
            EXPECT_EQ(main.colorStore, QelStoreDontCare);
        } else {
            for (const SRecordedPass* pass : { &background, &main }) {
                EXPECT_EQ(pass->texture, outputTexture.get());
                EXPECT_EQ(pass->colorBuffer, nullptr);
                EXPECT_EQ(pass->samples, c.outputSamples);
                // The background must be stored because the main pass loads it, and the main pass
                // because its result is the picture itself.
                EXPECT_EQ(pass->colorStore, QelStoreStore);
            }
        }
        // The next frame takes the same buffers from the pool.
        CQelRenderBuffer* depth = main.depthBuffer;
        // The references background and main point into passes, which RenderFrame clears. That is
        // why the depth pointer was copied out first and the new pass is fetched by index.
        ASSERT_EQ(RenderFrame(), VxResultSuccess);
        ASSERT_EQ(context->passes.size(), 2u);
        EXPECT_EQ(context->passes[1].depthBuffer, depth);
    }
}

// Bone windows at the device's offset alignment, the ring rewound by every frame's end.
TEST_F(CVxStoryboard3DTargetsTest, BoneWindowsFollowTheDevicesOffsetAlignmentAndRewindEveryFrame)
{
    for (const std::int32_t alignment : { 16, 256 }) {
        SCOPED_TRACE(alignment);
        TearDown();
        Start({});
        context->uniformAlignment = alignment;
        ASSERT_EQ(RenderFrame(), VxResultSuccess);
        // The first round checks the spacing of the windows; the second finds offset 0 again only
        // if the frame rendered in between has rewound the ring.
        for (int frame = 0; frame < 2; ++frame) {
            std::int32_t first = -1;
            std::int32_t second = -1;
            CQelBuffer* buffer = storyboard->AllocateBoneWindow(100, &first);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(storyboard->AllocateBoneWindow(100, &second), buffer);
            EXPECT_EQ(first, 0);
            // 100 rounded up to the alignment: 7 * 16 = 112, or 1 * 256 = 256.
            EXPECT_EQ(second, alignment == 16 ? 112 : 256);
            ASSERT_EQ(RenderFrame(), VxResultSuccess);
        }
    }
}

// The slot and both wraps together select a sampler, and asking again with the same three gives
// the same object.
TEST_F(CVxStoryboard3DTargetsTest, SceneTextureSamplersAreMadeOncePerSlotAndWrapAndGoWithTheRenderer)
{
    Start({});
    ASSERT_EQ(RenderFrame(), VxResultSuccess);
    CQelSampler* mirrored = storyboard->GetSceneTextureSampler(9, QelWrapMirroredRepeat, QelWrapRepeat);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->GetKey().wrapS, QelWrapMirroredRepeat);
    EXPECT_EQ(mirrored->GetKey().wrapT, QelWrapRepeat);
    EXPECT_EQ(mirrored->GetKey().filter, QelFilterLinear);
    EXPECT_EQ(mirrored->GetKey().mipFilter, QelMipNone);
    EXPECT_EQ(storyboard->GetSceneTextureSampler(9, QelWrapMirroredRepeat, QelWrapRepeat), mirrored);
    // The wraps are not swapped.
    CQelSampler* swapped = storyboard->GetSceneTextureSampler(9, QelWrapRepeat, QelWrapMirroredRepeat);
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->GetKey().wrapS, QelWrapRepeat);
    EXPECT_EQ(swapped->GetKey().wrapT, QelWrapMirroredRepeat);
    // Each triple has one value out of range: the slot above 9 and below 0, the first wrap above
    // 2, the second below 0. All are answered with null.
    for (const auto& outside : { std::array<std::int32_t, 3> { 10, 0, 0 }, { -1, 0, 0 }, { 0, 3, 0 }, { 0, 0, -1 } })
        EXPECT_EQ(storyboard->GetSceneTextureSampler(outside[0], outside[1], outside[2]), nullptr);
    // The renderer's release lets go of its samplers: with the context's cache cleared, the test
    // holds the last reference.
    const CVxRefPtr<CQelSampler> held(QelRetain(mirrored));
    // held took its own reference beforehand. Without it, mirrored could not be asked for its
    // holders once these two calls have dropped the others.
    effect->ReleaseRenderer();
    context->ClearSamplerCaches();
    EXPECT_TRUE(held->hasOneHolder());
}

} // namespace
