// "segmentation edge" on llvmpipe with its real blur: the halo against a CPU reference of the edge
// pass over the blur's own result, in both row orders and on half-float outputs, and the frames that
// give no halo.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxSegmentationEdgeTest = GpuEffectTest;

// An opaque subject with a soft rim in a transparent frame.
SCpuImage CutOut()
{
    return SCpuImage::Generate(32, 24, [](int x, int y) {
        // The centre lies between the four middle pixels. Alpha is 1 up to a distance of 6 and 0
        // from 7 on; at 6.4 it is about 0.6.
        const float d = std::hypot(float(x) - 15.5f, float(y) - 11.5f);
        const float a = std::round(std::clamp(7.0f - d, 0.0f, 1.0f) * 255.0f) / 255.0f;
        return RgbaF { 0.6f * a, 0.3f * a, 0.2f * a, a };
    });
}

SCpuImage AlphaMask(const SCpuImage& in)
{
    return SCpuImage::Generate(in.width, in.height, [&](int x, int y) {
        const float a = in.at(x, y)[3];
        // Alpha goes into all four channels, so the reference can take the blurred mask from the
        // first one.
        return RgbaF { a, a, a, a };
    });
}

float SmoothStep(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

SCpuImage EdgeReference(const SCpuImage& in, const SCpuImage& blurred, const float color[4], bool halfFloat)
{
    return SCpuImage::Generate(in.width, in.height, [&](int x, int y) {
        // An opaque pixel gets a factor of 0 and a clear one a factor of 1. The gain of 10 makes a
        // blurred value of 0.05 a halo of 0.5, and anything from 0.1 up reaches full strength.
        float halo = blurred.at(x, y)[0] * SmoothStep(1 - in.at(x, y)[3]) * 10;
        // The colour's own alpha scales the three colour channels but not the halo's alpha. With
        // the colour used below, a halo of 1 gives (0.1, 0.4, 0.5, 1).
        RgbaF out { color[0] * color[3] * halo, color[1] * color[3] * halo, color[2] * color[3] * halo, halo };
        // 8-bit frames clip each channel after the multiplication, while half floats keep values
        // above 1. A halo of 4 therefore stays (0.4, 1.6, 2, 4) in half floats and becomes (0.4,
        // 1, 1, 1) in 8 bits.
        if (!halfFloat) {
            for (float& c : out)
                c = std::min(c, 1.0f);
        }
        return out;
    });
}

} // namespace

TEST_F(CVxSegmentationEdgeTest, PaintsTheBlurredMaskOutsideTheSubject)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("segmentation edge");
    const CVxComPtr<IVxVideoEffect> blur = CreateEffect("gaussian blur");
    const SCpuImage picture = CutOut();
    const float color[4] = { 0.2f, 0.8f, 1.0f, 0.5f };
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << int(rows) << " " << halfFloat);
            const CVxComPtr<IVxEffectSettings> blurSettings = CreateSettings(blur.get());
            blurSettings->SetFloatParam(100, 6.0);
            // The effect blurs into a frame of the output's size.
            blurSettings->SetForceIdenticalPosition(true);
            VxResult result = VxResultFailure;
            // The frames are temporaries passed as raw pointers and live until the full expression
            // ends. Taking the pointers in a statement of their own would leave them dangling.
            const SCpuImage blurred = Read(RenderNew(blur.get(),
                { FrameOf(AlphaMask(picture), ETestRows::Rendered, halfFloat).get() }, blurSettings.get(), &result)
                                                .get());
            ASSERT_EQ(result, VxResultSuccess);

            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
            // This has to equal the width given to the blur above, or the reference would be made
            // from a different halo.
            settings->SetFloatParam(100, 6.0);
            settings->SetColorParam(200, color);
            const SCpuImage out = Read(
                RenderNew(edge.get(), { FrameOf(picture, rows, halfFloat).get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            // The gain of 10 also magnifies differences in the blur: 0.3 of a step there uses up
            // the whole tolerance of 3 steps.
            EXPECT_TRUE(ImagesNear(out, EdgeReference(picture, blurred, color, halfFloat), 3.0f / 255));
            // Inside the subject nothing; just outside a halo at full strength in 8 bits.
            EXPECT_EQ(out.at(15, 11)[3], 0.0f);
            // This pixel is about 8.5 from the centre, past the rim at 7, so its factor is 1 and
            // the blurred mask must exceed 0.05 here.
            EXPECT_GT(out.at(15, 3)[3], 0.5f);
        }
    }
}

TEST_F(CVxSegmentationEdgeTest, OpaqueOrEmptyFramesGiveNoHaloAndNoWidthPassesThrough)
{
    const CVxComPtr<IVxVideoEffect> edge = CreateEffect("segmentation edge");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(edge.get());
    // Either factor can cancel the halo: full alpha makes the outside factor 0, and zero alpha
    // leaves the blur nothing to spread.
    for (const float alpha : { 1.0f, 0.0f }) {
        const SCpuImage flat = SCpuImage::Generate(16, 8, [&](int, int) { return RgbaF { alpha, alpha, 0, alpha }; });
        VxResult result = VxResultFailure;
        const SCpuImage out = Read(RenderNew(edge.get(), { FrameOf(flat).get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        for (const RgbaF& pixel : out.pixels)
            ASSERT_EQ(pixel[3], 0.0f) << alpha;
    }

    settings->SetFloatParam(100, 0.0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(CutOut());
    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry fallback { 32, 24, { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(edge.get(), inputs, 1, settings.get(), nullptr, 0, &fallback, 0, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> output(made);
    // Comparing pointers proves that the input frame itself is returned and not an equal copy.
    EXPECT_EQ(output.get(), input.get());
}
