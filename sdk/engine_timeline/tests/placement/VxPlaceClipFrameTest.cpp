/*
 * Places fake frames through VxPlaceClipFrame and checks the effect settings, render flags and
 * output frames that result, since no pixels exist to compare. The fixture shares one fake
 * resource manager, one fake allocator and one frame descriptor: a test changes descriptor fields,
 * calls place() and reads back what the transform, resizer, blur and compositor effects recorded.
 * Recordings pile up in the fakes, and transformSettings() looks at the first one, so a test that
 * places again must clear the calls before it reads the new settings.
 */
#include "VxPlaceClipFrame.h"
#include "CVxSourceVideoFrameDesc.h"
#include "EnginePlacementFakes.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

struct VxPlaceClipFrameTest : ::testing::Test {
    CVxComPtr<CFakeResourceManager> manager { new CFakeResourceManager() };
    CVxComPtr<CFakeFrameAllocator> allocator { new CFakeFrameAllocator() };
    CVxRefPtr<CVxSourceVideoFrameDesc> desc { new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0) };

    // Starts the output at a junk non-null address on purpose. The callee must write the output
    // even when it fails, because an untouched value would be wrapped here and released as if it
    // were a real frame.
    CVxComPtr<IVxVideoFrame> place(IVxVideoFrame* frame, int width, int height)
    {
        SVxVideoResolution geometry;
        geometry.width = width;
        geometry.height = height;
        IVxVideoFrame* out = reinterpret_cast<IVxVideoFrame*>(0x1);
        VxPlaceClipFrame(frame, geometry, manager.get(), allocator.get(), desc.get(), &out, false);
        return CVxComPtr<IVxVideoFrame>(out);
    }

    // The at(0) makes a missing transform call throw and fail the test instead of reading past the
    // vector. The pointer is borrowed from the record, so don't hold on to it after clearing the
    // calls.
    IVxEffectSettings* transformSettings() const { return manager->transform2d->calls.at(0).settings.get(); }
};

CVxComPtr<IVxVideoFrame> fullHdFrame()
{
    STestFrameShape shape;
    shape.imagePosition = { 1920, 1080, 0, 0 };
    return CTestVideoFrame::create(shape);
}

TEST_F(VxPlaceClipFrameTest, FitsFillsAndZoomsByTheFlagsAndProgress)
{
    // Scales are for a 1920 x 1080 source. Fitting 1080 x 1920 takes the smaller ratio, 1080 /
    // 1920 = 0.5625, and progress 0.7 has no effect because the freeze flag is set. Filling 1920 x
    // 1088 takes the larger ratio, 1088 / 1080, while keep-fit stays at 1. Unfrozen, the 0.5 fit
    // at progress 0.25 is multiplied by 1.025 in mode 0 and by 1.075 in mode 1.
    struct SCase {
        const char* name;
        int width, height;
        std::uint32_t flags;
        int mode;
        float progress;
        float scale;
        // The mode expected in the descriptor after the call, which can write it back: the region
        // case goes in as 2 and comes out as 0.
        int finalMode;
    } cases[] = {
        { "portrait output fits", 1080, 1920, VxSourceFrameFreezeAnimation, 0, 0.7f, 0.5625f, 0 },
        { "near aspect fills", 1920, 1088, VxSourceFrameFreezeAnimation, 0, 0.0f, 1088.0f / 1080.0f, 0 },
        { "keep fit stays fit", 1920, 1088, VxSourceFrameFreezeAnimation | VxSourceFrameKeepFit, 0, 0.0f, 1.0f, 0 },
        { "zoom in with progress", 960, 540, 0, 0, 0.25f, 0.5f * 1.025f, 0 },
        { "zoom out with progress", 960, 540, 0, 1, 0.25f, 0.5f * 1.075f, 1 },
        { "region turned off", 960, 540, VxSourceFrameNoRegion, 2, 0.0f, 0.5f, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        manager->transform2d->calls.clear();
        desc->flags = c.flags;
        // Set again for each case, because the previous placement may have changed it.
        desc->placementMode = c.mode;
        desc->progress = c.progress;
        const CVxComPtr<IVxVideoFrame> frame = fullHdFrame();
        const CVxComPtr<IVxVideoFrame> out = place(frame.get(), c.width, c.height);
        ASSERT_EQ(manager->transform2d->calls.size(), 1u);
        // With nothing composed behind the picture, the transform's own target is the frame that
        // comes back.
        EXPECT_EQ(out.get(), manager->transform2d->calls[0].output);
        EXPECT_EQ(manager->transform2d->calls[0].renderFlags, 1);
        IVxEffectSettings* settings = transformSettings();
        EXPECT_NEAR(settings->GetFloatParam(100), c.scale, 1e-5);
        EXPECT_NEAR(settings->GetFloatParam(200), c.scale, 1e-5);
        EXPECT_TRUE(settings->GetBooleanParam(2200));
        EXPECT_EQ(desc->placementMode, c.finalMode);
        SVxImagePosition position {};
        out->GetImagePosition(&position);
        EXPECT_EQ(position.width, unsigned(c.width));
        EXPECT_EQ(position.height, unsigned(c.height));
    }
}

TEST_F(VxPlaceClipFrameTest, RegionModeShowsTheRegionOverTheOutput)
{
    desc->placementMode = 2;
    // Rectangles run from -1 to 1 with the top at 1. These are the left and right halves of the
    // source, 960 x 1080 pixels each, the same as the output size, so the expected scale is 1.
    desc->regionStart = { -1.0f, 1.0f, 0.0f, -1.0f };
    desc->regionEnd = { 0.0f, 1.0f, 1.0f, -1.0f };
    desc->progress = 0.5f;
    const CVxComPtr<IVxVideoFrame> frame = fullHdFrame();
    const CVxComPtr<IVxVideoFrame> out = place(frame.get(), 960, 1080);
    ASSERT_TRUE(out);
    IVxEffectSettings* settings = transformSettings();
    EXPECT_NEAR(settings->GetFloatParam(100), 1.0, 1e-5);
    EXPECT_NEAR(settings->GetFloatParam(200), 1.0, 1e-5);
    // Halfway between the left half (centre -480) and the right half (centre 480).
    EXPECT_NEAR(settings->GetFloatParam(400), 0.0, 1e-3);
    EXPECT_NEAR(settings->GetFloatParam(600), 0.0, 1e-3);
    EXPECT_FALSE(settings->GetBooleanParam(2200));

    // Freezing makes progress 0.5 irrelevant and shows the start region. Its centre lies 480
    // pixels left of the frame's centre, which gives -480 in one parameter and 480 in the other.
    desc->flags = VxSourceFrameFreezeAnimation;
    manager->transform2d->calls.clear();
    place(frame.get(), 960, 1080);
    EXPECT_NEAR(transformSettings()->GetFloatParam(400), -480.0, 1e-3);
    EXPECT_NEAR(transformSettings()->GetFloatParam(600), 480.0, 1e-3);
}

TEST_F(VxPlaceClipFrameTest, UncoveredOutputGetsTheBackgroundItAskedFor)
{
    struct SCase {
        const char* name;
        int width, height, backgroundMode;
        // The part of the frame that holds picture. The last case drops the left quarter, from -1
        // to -0.5, so the output is left partly uncovered although its aspect matches the source.
        SVxRectF visible;
        // True only where mode 1 meets an uncovered output; the third case asks for mode 1 but has
        // nothing to fill.
        bool blurred;
    } cases[] = {
        { "colour behind a fit", 1080, 1920, 0, { -1.0f, 1.0f, 1.0f, -1.0f }, false },
        { "blur behind a fit", 1080, 1920, 1, { -1.0f, 1.0f, 1.0f, -1.0f }, true },
        { "nothing uncovered", 1920, 1080, 1, { -1.0f, 1.0f, 1.0f, -1.0f }, false },
        { "blur behind a cropped frame", 1920, 1080, 1, { -0.5f, 1.0f, 1.0f, -1.0f }, true },
    };
    const float red[4] = { 1.0f, 0.0f, 0.0f, 1.0f };
    std::copy(red, red + 4, desc->backgroundColor);
    desc->flags = VxSourceFrameFreezeAnimation;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All four effects are emptied, since the checks below count the calls of a single case.
        for (auto* effect :
            { manager->transform2d.get(), manager->resizer.get(), manager->fastBlur.get(), manager->compositor.get() })
            effect->calls.clear();
        desc->backgroundMode = c.backgroundMode;
        desc->visibleRect = c.visible;
        const CVxComPtr<IVxVideoFrame> frame = fullHdFrame();
        const CVxComPtr<IVxVideoFrame> out = place(frame.get(), c.width, c.height);
        ASSERT_TRUE(out);
        float color[4] = {};
        transformSettings()->GetColorParam(1700, color);
        IVxVideoFrame* placed = manager->transform2d->calls.at(0).output;
        // Without blur the transform gets the background colour itself, here red, and no
        // compositor pass follows.
        if (!c.blurred) {
            EXPECT_EQ(out.get(), placed);
            EXPECT_EQ(color[0], 1.0f);
            EXPECT_TRUE(manager->compositor->calls.empty());
            continue;
        }
        // With blur the requested red must not reach the transform; its colour has no red and an
        // alpha of 0.2.
        EXPECT_EQ(color[0], 0.0f);
        EXPECT_FLOAT_EQ(color[3], 0.2f);
        ASSERT_EQ(manager->resizer->calls.size(), 1u);
        ASSERT_EQ(manager->fastBlur->calls.size(), 1u);
        ASSERT_EQ(manager->compositor->calls.size(), 1u);
        // The chain is source frame, resizer, blur, compositor, and each step reads the output of
        // the one before.
        const SRenderCall& stretch = manager->resizer->calls[0];
        EXPECT_EQ(stretch.renderFlags, 0x101);
        EXPECT_EQ(stretch.inputs.at(0), frame.get());
        EXPECT_EQ(stretch.settings->GetFloatParam(300), 1.0);
        const SRenderCall& blur = manager->fastBlur->calls[0];
        EXPECT_EQ(blur.inputs.at(0), stretch.output);
        EXPECT_EQ(blur.settings->GetFloatParam(100), 64.0);
        const SRenderCall& compose = manager->compositor->calls[0];
        // Input order matters: the blurred background comes first and the placed picture second.
        EXPECT_EQ(compose.inputs, (std::vector<IVxVideoFrame*> { blur.output, placed }));
        // The compositor writes into the stretched frame again, so the blur must have read that
        // frame before this step overwrites it.
        EXPECT_EQ(compose.output, stretch.output);
        EXPECT_EQ(out.get(), stretch.output);
    }
}

TEST_F(VxPlaceClipFrameTest, HalfFloatFramesStayHalfFloat)
{
    STestFrameShape shape;
    shape.pixelFormat = VxPixelFormatTextureRGBA16F;
    shape.imagePosition = { 1920, 1080, 0, 0 };
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
    // A value unlike 0 or 1, so finding it as the gain shows that it was carried over from the
    // descriptor.
    desc->halfFloatValue = 2.5f;
    const CVxComPtr<IVxVideoFrame> out = place(frame.get(), 960, 540);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetPixelFormat(), VxPixelFormatTextureRGBA16F);
    EXPECT_FLOAT_EQ(transformSettings()->GetSdrToHdrRgbGain(), 2.5f);
}

TEST_F(VxPlaceClipFrameTest, MissingPiecesGiveTheUprightFrameOrNothing)
{
    STestFrameShape host;
    host.memoryLocation = VxMemoryLocationHost;
    const CVxComPtr<IVxVideoFrame> hostFrame = CTestVideoFrame::create(host);
    // A frame in host memory yields null, not the input frame.
    EXPECT_FALSE(place(hostFrame.get(), 64, 32));

    const CVxComPtr<IVxVideoFrame> frame = fullHdFrame();
    // The effect is still handed out but can't create settings, and the source frame comes back
    // unchanged. This step has to precede the reset of transform2d, through which the descriptor
    // is reached.
    manager->transform2d->descriptor.reset();
    EXPECT_EQ(place(frame.get(), 960, 540).get(), frame.get());

    manager->transform2d.reset();
    EXPECT_EQ(place(frame.get(), 960, 540).get(), frame.get());
}

} // namespace
