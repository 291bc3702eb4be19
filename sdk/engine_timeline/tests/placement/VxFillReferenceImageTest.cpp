/*
 * Runs VxFillReferenceImage against fake effects that record their render calls, then checks which
 * effects ran, with which settings, and which frame came back. The fill mode in the frame
 * description selects the route: 0 puts the frame on a colour, 1 puts it over a blurred
 * background, 2 only resizes it. Failed runs must return false and a null frame.
 */
#include "VxFillReferenceImage.h"
#include "CVxSourceVideoFrameDesc.h"
#include "EnginePlacementFakes.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// A new fixture is built for each test, so a removed effect or recorded calls do not carry over to
// the next one.
struct VxFillReferenceImageTest : LoggerTest {
    CVxComPtr<CFakeResourceManager> manager { new CFakeResourceManager() };
    CVxComPtr<CFakeFrameAllocator> allocator { new CFakeFrameAllocator() };
    CVxRefPtr<CVxSourceVideoFrameDesc> desc { new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0) };
    CVxComPtr<IVxVideoFrame> frame { referenceSource() };

    static CVxComPtr<IVxVideoFrame> referenceSource()
    {
        STestFrameShape shape;
        shape.imagePosition = { 1920, 1080, 0, 0 };
        return CTestVideoFrame::create(shape);
    }

    bool fill(int width, int height, CVxComPtr<IVxVideoFrame>* image, bool quality = false)
    {
        SVxVideoResolution geometry;
        geometry.width = width;
        geometry.height = height;
        // The output starts as a non-null dummy, so a null result proves that the function cleared
        // it.
        IVxVideoFrame* out = reinterpret_cast<IVxVideoFrame*>(0x1);
        const bool made
            = VxFillReferenceImage(frame.get(), manager.get(), allocator.get(), &out, desc.get(), geometry, quality);
        // Passed on after failures too, which is how the caller gets to see the null.
        image->reset(out);
        return made;
    }
};

// The image is the reference size scaled by the smaller of the width and height ratios, and never
// enlarged. For 960x1080 the ratios are 0.5 and 1, so 1920x1080 becomes 960x540 with a proxy scale
// of 1/2; for 7680x4320 it stays at full size.
TEST_F(VxFillReferenceImageTest, ResizeShrinksTheReferenceToWhatTheOutputShows)
{
    struct SCase {
        int width, height;
        bool quality;
        SVxRational proxy;
        unsigned imageWidth, imageHeight;
        int renderFlags;
    } cases[] = {
        { 7680, 4320, false, { 1, 1 }, 1920, 1080, 0x101 },
        { 1920, 1080, true, { 1, 1 }, 1920, 1080, 0x101 },
        { 960, 540, false, { 1, 2 }, 960, 540, 0x101 },
        { 960, 540, true, { 1, 2 }, 960, 540, 0x103 },
        { 960, 1080, false, { 1, 2 }, 960, 540, 0x101 },
        { 1920, 540, false, { 1, 2 }, 960, 540, 0x101 },
    };
    desc->referenceWidth = 1920;
    desc->referenceHeight = 1080;
    desc->referenceFillMode = 2;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The rows share one resizer, so old calls must go before the count of one can stand for
        // this row.
        manager->resizer->calls.clear();
        CVxComPtr<IVxVideoFrame> image;
        ASSERT_TRUE(fill(c.width, c.height, &image, c.quality));
        SVxImagePosition position {};
        SVxRational proxy {};
        image->GetImagePosition(&position);
        image->GetProxyScale(&proxy);
        EXPECT_EQ(position.width, c.imageWidth);
        EXPECT_EQ(position.height, c.imageHeight);
        EXPECT_EQ(proxy.num, c.proxy.num);
        EXPECT_EQ(proxy.den, c.proxy.den);
        ASSERT_EQ(manager->resizer->calls.size(), 1u);
        EXPECT_EQ(manager->resizer->calls[0].output, image.get());
        EXPECT_EQ(manager->resizer->calls[0].renderFlags, c.renderFlags);
        EXPECT_EQ(manager->resizer->calls[0].settings->GetFloatParam(300), 1.0);
        EXPECT_TRUE(manager->transform2d->calls.empty());
    }
}

// The colour route needs a single transform, which draws frame and background together. The blur
// route needs a separate background and a compositor to join the two.
TEST_F(VxFillReferenceImageTest, ColourAndBlurPutTheFrameOverTheirBackground)
{
    desc->referenceWidth = 1280;
    desc->referenceHeight = 720;
    const float green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
    std::copy(green, green + 4, desc->referenceFillColor);
    // Set for both modes, so the unused blur in mode 0 shows that the mode decides and not the
    // strength.
    desc->referenceBlurStrength = 12.0f;

    CVxComPtr<IVxVideoFrame> image;
    desc->referenceFillMode = 0;
    ASSERT_TRUE(fill(1920, 1080, &image));
    ASSERT_EQ(manager->transform2d->calls.size(), 1u);
    float color[4] = {};
    manager->transform2d->calls[0].settings->GetColorParam(1700, color);
    EXPECT_EQ(color[1], 1.0f);
    EXPECT_EQ(image.get(), manager->transform2d->calls[0].output);
    EXPECT_TRUE(manager->fastBlur->calls.empty());

    // Cleared so that the next count covers the blur route alone.
    manager->transform2d->calls.clear();
    desc->referenceFillMode = 1;
    ASSERT_TRUE(fill(1920, 1080, &image));
    ASSERT_EQ(manager->transform2d->calls.size(), 1u);
    manager->transform2d->calls[0].settings->GetColorParam(1700, color);
    // The transform's background is now fully transparent; the green used before would hide the
    // blurred picture beneath.
    EXPECT_EQ(color[1], 0.0f);
    EXPECT_EQ(color[3], 0.0f);
    ASSERT_EQ(manager->fastBlur->calls.size(), 1u);
    EXPECT_EQ(manager->fastBlur->calls[0].settings->GetFloatParam(100), 12.0);
    ASSERT_EQ(manager->compositor->calls.size(), 1u);
    const SRenderCall& compose = manager->compositor->calls[0];
    // Order matters: the blurred background comes first and the frame is laid over it.
    EXPECT_EQ(compose.inputs,
        (std::vector<IVxVideoFrame*> { manager->fastBlur->calls[0].output, manager->transform2d->calls[0].output }));
    EXPECT_EQ(image.get(), compose.output);
    // The returned frame is also the first recorded resize output, so the resize and the final
    // composition share one buffer.
    EXPECT_EQ(image.get(), manager->resizer->calls.at(0).output);
}

// Sizes must be positive and the mode one of 0 to 2. Of these failures only the unknown mode
// writes a log message.
TEST_F(VxFillReferenceImageTest, MakesNothingWithoutASizeAModeOrItsEffects)
{
    struct SCase {
        const char* name;
        int width, height, mode;
        bool blurMissing;
        bool logged;
    } cases[] = {
        { "no reference width", 0, 720, 2, false, false },
        { "negative reference height", 1280, -1, 2, false, false },
        { "unknown fill mode", 1280, 720, 3, false, true },
        { "blur missing", 1280, 720, 1, true, false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        desc->referenceWidth = c.width;
        desc->referenceHeight = c.height;
        desc->referenceFillMode = c.mode;
        // The blur effect is not put back, so this row has to stay last, or later rows would run
        // without it too.
        if (c.blurMissing)
            manager->fastBlur.reset();
        CVxComPtr<IVxVideoFrame> image;
        bool made = true;
        const std::string output = debugOutputOf([&] { made = fill(1920, 1080, &image); });
        EXPECT_FALSE(made);
        EXPECT_FALSE(image);
        EXPECT_EQ(output.find("Invalid ref image fill mode!") != std::string::npos, c.logged);
    }
}

} // namespace
