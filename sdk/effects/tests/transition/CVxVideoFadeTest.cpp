// "video fade" on llvmpipe against a CPU model: each input lands in its own rectangle of the union,
// the two are weighed by the progress, and pixels neither covers stay transparent.
#include "CTestResourceManager.h"
#include "GpuEffectTest.h"
#include "VxBuiltinEffects.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxVideoFadeTest = GpuEffectTest;

// A picture and where its centre lies, in full-resolution pixels with y up (even sizes).
struct SPlacedPicture {
    SCpuImage image;
    int centreX = 0;
    int centreY = 0;
    // Scales only the colours in the model; alpha is left as it is.
    float gain = 1;
};

// Adds up both pictures over the union of their rectangles, each pixel times its picture's weight.
// Where only one picture lies, the other's weight is not made up for: an opaque first picture
// alone at progress 0.25 gives alpha 0.75.
SCpuImage FadeModel(const SPlacedPicture& from, const SPlacedPicture& to, float progress, bool preMultiply)
{
    // Halving is exact only for even sizes: width 12 about 0 runs from -6 to 6.
    const auto left = [](const SPlacedPicture& p) { return p.centreX - p.image.width / 2; };
    const auto top = [](const SPlacedPicture& p) { return p.centreY + p.image.height / 2; };
    const int outLeft = std::min(left(from), left(to));
    const int outRight = std::max(left(from) + from.image.width, left(to) + to.image.width);
    // With y up the top edge is the larger value, so the union takes the maximum here and the
    // minimum for the bottom. Tops 4 and 6 with bottoms -4 and -6 give 12 rows.
    const int outTop = std::max(top(from), top(to));
    const int outBottom = std::min(top(from) - from.image.height, top(to) - to.image.height);
    SCpuImage result(outRight - outLeft, outTop - outBottom);
    const SPlacedPicture* pictures[2] = { &from, &to };
    const float weights[2] = { 1 - progress, progress };
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            for (int i = 0; i < 2; ++i) {
                const SPlacedPicture& p = *pictures[i];
                // Moves an output column into the picture's own columns. With the union starting
                // at -6 and a picture at 0, output column 6 is the picture's column 0 and those
                // before it come out negative.
                const int px = outLeft + x - left(p);
                // outTop - y is the height of this row's upper edge; measured down from the
                // picture's top it gives a row. A top of 4 in a union with top 6 puts the
                // picture's row 0 at output row 2.
                const int py = top(p) - (outTop - y);
                if (px < 0 || py < 0 || px >= p.image.width || py >= p.image.height)
                    continue;
                RgbaF c = p.image.at(px, py);
                // Only the three colours are written, so c[3] still holds the source alpha for
                // each of them.
                for (std::size_t k = 0; k < 3; ++k)
                    c[k] *= p.gain * (preMultiply ? c[3] : 1.0f);
                for (std::size_t k = 0; k < 4; ++k)
                    result.at(x, y)[k] += c[k] * weights[i];
            }
        }
    }
    return result;
}

// Red is flat and tells the pictures apart, while green rises and blue falls along the diagonal,
// so a shifted or flipped picture shows up as wrong values.
SCpuImage FadeSource(int width, int height, float red, float alpha)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        // Rounded to a whole 8-bit level so that storing the picture in 8 bits does not move it: x
        // + y = 5 in a 12 by 8 picture gives 63.75, kept as 64/255.
        const float step = std::round(255.0f * float(x + y) / float(width + height)) / 255.0f;
        return RgbaF { red, step, std::round(255.0f * (1 - step) * alpha) / 255.0f, alpha };
    });
}

} // namespace

TEST_F(CVxVideoFadeTest, TheFadeWeighsEachInputInsideItsOwnRectangle)
{
    const CVxComPtr<IVxVideoEffect> fade = CreateEffect("video fade");
    ASSERT_NE(fade.get(), nullptr);
    const SPlacedPicture wide { FadeSource(12, 8, 1.0f, 1.0f), 0, 0 };
    // Spans 0 to 8 across and -6 to 6 up, so it overlaps the wide picture only in part and sticks
    // out on three sides.
    const SPlacedPicture tall { FadeSource(8, 12, 0.2f, 1.0f), 4, 0 };
    const SPlacedPicture sameSize { FadeSource(12, 8, 0.4f, 1.0f), 0, 0 };
    const SPlacedPicture offCentre { FadeSource(6, 4, 0.6f, 1.0f), 30, -20 };
    // The pair spans 27 to 37 across and -22 to -16 up, a 10 by 6 union in which only a 2 by 2
    // block is shared.
    const SPlacedPicture offCentreToo { FadeSource(6, 4, 0.0f, 1.0f), 34, -18 };
    const SPlacedPicture translucent { FadeSource(12, 8, 0.4f, 0.6f), 0, 0 };
    const struct {
        const SPlacedPicture* from;
        const SPlacedPicture* to;
        float progress;
        bool preMultiply;
        ETestRows rows;
    } cases[] = {
        { &wide, &sameSize, 0, false, ETestRows::Uploaded },
        { &wide, &sameSize, 0.5f, false, ETestRows::Rendered },
        { &wide, &sameSize, 1, false, ETestRows::Uploaded },
        { &wide, &tall, 0.25f, false, ETestRows::Rendered },
        { &tall, &wide, 0.75f, false, ETestRows::Uploaded },
        // Neither picture lies on the origin: the union's own centre is the output's.
        { &offCentre, &offCentreToo, 0.5f, false, ETestRows::Rendered },
        { &wide, &translucent, 0.5f, true, ETestRows::Uploaded },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " from " << c.from->image.width << "x"
                                        << c.from->image.height << " at " << c.from->centreX);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(fade.get());
        settings->SetFloatParam(100, c.progress);
        settings->SetBooleanParam(200, c.preMultiply);
        const CVxComPtr<IVxVideoFrame> from = FrameOf(c.from->image, c.rows, false, c.from->centreX, c.from->centreY);
        const CVxComPtr<IVxVideoFrame> to = FrameOf(c.to->image, c.rows, false, c.to->centreX, c.to->centreY);
        // The pooled output may hold an earlier picture; the fade must not show it.
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(fade.get(), { from.get(), to.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), FadeModel(*c.from, *c.to, c.progress, c.preMultiply), 2.0f / 255));
    }
}

TEST_F(CVxVideoFadeTest, TwoOpaqueInputsStayOpaqueThroughTheFade)
{
    const CVxComPtr<IVxVideoEffect> fade = CreateEffect("video fade");
    const CVxComPtr<IVxVideoFrame> black = FrameOf(SCpuImage(4, 4, { 0, 0, 0, 1 }));
    const CVxComPtr<IVxVideoFrame> white = FrameOf(SCpuImage(4, 4, { 1, 1, 1, 1 }));
    for (const float progress : { 0.1f, 0.5f, 0.9f }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(fade.get());
        settings->SetFloatParam(100, progress);
        // Starts as a failure so that the assertion passes only if the call reports success.
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(fade.get(), { black.get(), white.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        // Black adds nothing to the colours, so each equals the progress, while alpha sums to 1:
        // at progress 0.1 it is 0.9 + 0.1.
        EXPECT_TRUE(ImagesNear(Read(output.get()), SCpuImage(4, 4, { progress, progress, progress, 1 }), 1.0f / 255))
            << progress;
    }
}

TEST_F(CVxVideoFadeTest, AnEightBitInputTakesTheSdrGainIntoAHalfFloatOutput)
{
    const CVxComPtr<IVxVideoEffect> fade = CreateEffect("video fade");
    const SPlacedPicture hdr { FadeSource(8, 8, 0.5f, 1.0f), 0, 0 };
    // The gain of 2 mirrors SetSdrToHdrRgbGain below, and the two must change together. The
    // half-float picture keeps a gain of 1.
    SPlacedPicture sdr { FadeSource(8, 8, 0.25f, 1.0f), 0, 0, 2.0f };
    const CVxComPtr<IVxVideoFrame> from = FrameOf(hdr.image, ETestRows::Rendered, true);
    const CVxComPtr<IVxVideoFrame> to = FrameOf(sdr.image, ETestRows::Uploaded, false);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(fade.get());
    settings->SetFloatParam(100, 0.5);
    settings->SetSdrToHdrRgbGain(2.0f);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(fade.get(), { from.get(), to.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    // The sum can pass 1: where green is about 0.87 in both pictures it is 0.5 * 0.87 + 0.5 * 2 *
    // 0.87, about 1.31, which an 8-bit target would cut off.
    ASSERT_EQ(output->GetPixelFormat(), VxPixelFormatTextureRGBA16F);
    EXPECT_TRUE(ImagesNear(Read(output.get()), FadeModel(hdr, sdr, 0.5f, false), 0.004f));
}

TEST_F(CVxVideoFadeTest, TheOutputCoversBothInputsUnlessTheFirstOneIsKept)
{
    const CVxComPtr<IVxVideoEffect> fade = CreateEffect("video fade");
    const CVxComPtr<IVxVideoFrame> from = NewFrame(false, { 12, 8, 0, 0 }, { 1, 2 }, { 2, 1 });
    const CVxComPtr<IVxVideoFrame> to = NewFrame(false, { 8, 12, 4, 0 }, { 1, 2 }, { 2, 1 });
    IVxVideoFrame* inputs[] = { from.get(), to.get() };
    for (const bool keep : { false, true }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(fade.get());
        settings->SetForceIdenticalPosition(keep);
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(fade->GetOutputGeometry(inputs, 2, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        // The inputs run from -6 to 6 and from 0 to 8, so the union is 14 wide about (-6 + 8) / 2
        // = 1. Keeping the first one's position gives its own 12 by 8 about 0.
        EXPECT_EQ(position.width, keep ? 12u : 14u);
        EXPECT_EQ(position.height, keep ? 8u : 12u);
        EXPECT_EQ(position.centerX, keep ? 0 : 1);
        EXPECT_EQ(position.centerY, 0);
        EXPECT_EQ(aspect.num, 2);
        EXPECT_EQ(aspect.den, 1);
        EXPECT_EQ(proxy.num, 1);
        EXPECT_EQ(proxy.den, 2);
    }
}

TEST_F(CVxVideoFadeTest, WithoutTheHostsProgramsTheOutputIsCleared)
{
    // A host without shared programs: the fade cannot draw, and what the output held must not show.
    const CVxComPtr<CTestResourceManager> host(new CTestResourceManager);
    IVxVideoEffect* made = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffect("video fade", host.get(), 0, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> fade(made);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(fade.get());
    settings->SetFloatParam(100, 0.5);
    const CVxComPtr<IVxVideoFrame> from = FrameOf(SCpuImage(4, 4, { 1, 0, 0, 1 }));
    const CVxComPtr<IVxVideoFrame> to = FrameOf(SCpuImage(4, 4, { 0, 1, 0, 1 }));
    // Opaque blue is in neither input, so a render that left this frame alone would be seen. The
    // test calls Render itself, not RenderNew, to choose what the output holds beforehand.
    const CVxComPtr<IVxVideoFrame> output = FrameOf(SCpuImage(4, 4, { 0, 0, 1, 1 }), ETestRows::Rendered);
    IVxVideoFrame* inputs[] = { from.get(), to.get() };
    ASSERT_EQ(fade->Render(inputs, 2, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), SCpuImage(4, 4, { 0, 0, 0, 0 }), 0));
}
