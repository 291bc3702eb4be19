// "spiral blur" on llvmpipe: one full-resolution arc pass against a CPU average of the Part's taps,
// the turned input kept outside the disc, the explicit-level form falling back without feature 30,
// and the output grown to the disc the blur reaches.
#include "CQelFeatureMask.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds settings for an arc about the frame centre, with the output held to the input's rectangle
// so that pixels can be compared one to one.
class CVxSpiralBlurTest : public GpuEffectTest {
protected:
    // The radius matters to the picture when fullScreen is false; the tests that pass true give
    // 2000, far beyond the frame's corners.
    static CVxComPtr<IVxEffectSettings> SpiralSettings(IVxVideoEffect* effect, double angle, double radius, bool fullScreen)
    {
        CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect);
        settings->SetFloatParam(400, angle);
        settings->SetFloatParam(300, radius);
        settings->SetBooleanParam(600, fullScreen);
        settings->SetForceIdenticalPosition(true);
        return settings;
    }
};

SCpuImage SpiralPicture()
{
    // All channels are whole 8-bit steps, at most 248, 230 and 199, so storing the picture in 8
    // bits loses nothing. Red follows x and green follows y, so a flipped or mirrored result can't
    // match.
    return SCpuImage::Generate(32, 24, [](int x, int y) {
        return RgbaF { float(x * 8) / 255.0f, float(y * 10) / 255.0f, float((x * y) % 200) / 255.0f, 1.0f };
    });
}

// The arc pass about the frame centre: taps from -angle / 2 to +angle / 2, averaged.
SCpuImage ArcReference(const SCpuImage& picture, float angle, int taps)
{
    // Works in pixels and scales back by width and height only when sampling. Turning in texture
    // coordinates would trace an ellipse on a frame that isn't square.
    const float w = float(picture.width);
    const float h = float(picture.height);
    // There is one gap fewer than there are taps. For 4 degrees and 16 taps the step is 4 / 15,
    // about 0.267 degrees, and the offsets run from -7.5 to 7.5 steps, that is from -2 to 2
    // degrees. With an even count no tap falls on the pixel itself.
    const float step = angle / float(taps - 1) * 0.0174532924f;
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        // Measured from the pixel's centre, hence the half.
        const float dx = float(x) + 0.5f - w / 2;
        const float dy = float(y) + 0.5f - h / 2;
        RgbaF sum {};
        for (int k = 0; k < taps; ++k) {
            const float a = (float(k) - float(taps - 1) / 2) * step;
            const float tx = dx * std::cos(a) - dy * std::sin(a);
            const float ty = dx * std::sin(a) + dy * std::cos(a);
            const RgbaF tap = picture.Bilinear(0.5f + tx / w, 0.5f + ty / h);
            for (std::size_t c = 0; c < 4; ++c)
                sum[c] += tap[c] / float(taps);
        }
        return sum;
    });
}

} // namespace

TEST_F(CVxSpiralBlurTest, SmallAnglesAverageSixteenTapsAlongTheArc)
{
    const SCpuImage picture = SpiralPicture();
    const CVxComPtr<IVxVideoEffect> spiral = CreateEffect("spiral blur");
    // The taps lie evenly about zero, so -5 gives the same set as 5 in reverse order; this checks
    // that the effect accepts a negative angle.
    for (const float angle : { 4.0f, -5.0f }) {
        const CVxComPtr<IVxEffectSettings> settings = SpiralSettings(spiral.get(), angle, 2000.0, true);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "angle " << angle << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(spiral.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), ArcReference(picture, angle, 16), 2.5f / 255));
        }
    }
}

TEST_F(CVxSpiralBlurTest, OutsideTheDiscTheTurnedInputStaysSharp)
{
    // Fine waves, which an arc average flattens.
    const SCpuImage picture = SCpuImage::Generate(32, 24, [](int x, int y) {
        // Rounded to whole 8-bit steps, between 28 and 228, so that sharp pixels can be held to a
        // single step of error.
        const float wave = std::round(128.0f + 100.0f * std::sin(float(x) * 1.3f + float(y) * 0.7f)) / 255.0f;
        return RgbaF { float(x * 8) / 255.0f, wave, float(y * 10) / 255.0f, 1.0f };
    });
    const CVxComPtr<IVxVideoEffect> spiral = CreateEffect("spiral blur");
    // From a short arc to two full turns: the area outside the disc must stay the same however
    // strong the blur is.
    for (const double angle : { 5.0, 40.0, 720.0 }) {
        SCOPED_TRACE(::testing::Message() << "angle " << angle);
        // A radius of 9 about (16, 12) keeps the whole disc inside the 32 x 24 frame and leaves
        // sharp pixels on every side.
        const CVxComPtr<IVxEffectSettings> settings = SpiralSettings(spiral.get(), angle, 9.0, false);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(spiral.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage shown = Read(output.get());
        int inside = 0;
        int changed = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float r = std::hypot(float(x) + 0.5f - 16.0f, float(y) + 0.5f - 12.0f);
                // Pixels between 8 and 9.5 from the centre are not judged, as the disc's edge at 9
                // runs through them. Blue rises with y, so an input kept upside down fails here
                // too.
                if (r > 9.5f) {
                    for (std::size_t c = 0; c < 4; ++c)
                        ASSERT_NEAR(shown.at(x, y)[c], picture.at(x, y)[c], 1.0f / 255) << x << ", " << y;
                } else if (r > 3.0f && r < 8.0f) {
                    // Pixels within 3 of the centre are left out because their arcs are short: at
                    // 40 degrees and a distance of 3 the whole arc is only about 2 pixels long.
                    ++inside;
                    // Only green is compared, as it carries the waves; red and blue are smooth
                    // ramps that an average changes far less.
                    changed += std::fabs(shown.at(x, y)[1] - picture.at(x, y)[1]) > 4.0f / 255 ? 1 : 0;
                }
            }
        }
        // Five degrees barely move a tap so near the centre.
        if (angle > 5.0)
            EXPECT_GT(changed, inside / 3);
    }
}

TEST_F(CVxSpiralBlurTest, MipmapWithoutExplicitLevelSamplingIsThePlainForm)
{
    const SCpuImage picture = SpiralPicture();
    // Declared outside the block because the render under the feature mask at the end is compared
    // with it.
    SCpuImage plain;
    {
        const CVxComPtr<IVxVideoEffect> spiral = CreateEffect("spiral blur");
        const CVxComPtr<IVxEffectSettings> settings = SpiralSettings(spiral.get(), 60.0, 2000.0, true);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        VxResult result = VxResultFailure;
        // The temporary frame lives until the end of the full expression, so the raw pointer stays
        // valid while Read uses it.
        plain = Read(RenderNew(spiral.get(), { input.get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        // With the explicit levels the far taps read coarser levels: another picture.
        settings->SetBooleanParam(700, true);
        const SCpuImage levels = Read(RenderNew(spiral.get(), { input.get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        // Shows that parameter 700 changes the picture at all; otherwise the match at the end
        // would prove nothing about the fallback.
        EXPECT_FALSE(ImagesNear(levels, plain, 1.0f / 255));
    }
    // Stands before the effect is created and stays in scope through the render, so both happen
    // with feature 30 masked. The effect made earlier is gone by then and can't lend anything it
    // prepared.
    const CQelFeatureMask noExplicitLod({ 30 });
    const CVxComPtr<IVxVideoEffect> spiral = CreateEffect("spiral blur");
    const CVxComPtr<IVxEffectSettings> settings = SpiralSettings(spiral.get(), 60.0, 2000.0, true);
    settings->SetBooleanParam(700, true);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(spiral.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    // No tolerance: the fallback has to give the very same picture as the plain form, not a
    // similar one.
    EXPECT_TRUE(ImagesNear(Read(output.get()), plain, 0));
}

TEST_F(CVxSpiralBlurTest, TheOutputGrowsToTheDiscTheBlurReaches)
{
    const CVxComPtr<IVxVideoEffect> spiral = CreateEffect("spiral blur");
    // The expected size is that of the frame joined with the disc, so a small disc never shrinks
    // the output. With radius 15 and centre 10 the disc spans -5 to 25 across and -15 to 15 down;
    // joined with a frame of -20 to 20 by -10 to 10 that makes 45 by 30 before rounding.
    const struct {
        bool fullScreen;
        double radius;
        double centreX;
        // Mode 1 reads the centre in pixels and mode 0 in NDC: 10 pixels and 0.5 of the half width
        // of 20 are the same place, so those two rows expect the same size.
        std::uint32_t mode;
        // When set, the input's rectangle is kept even though the blur reaches beyond it.
        bool keep;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {
        // The farthest corner of a 40 x 20 frame lies sqrt(20^2 + 10^2) from its centre.
        { true, 2000.0, 0.0, 1, false, 46, 46 },
        { true, 2000.0, 0.0, 1, true, 40, 20 },
        { false, 5.0, 0.0, 1, false, 40, 20 },
        { false, 15.0, 10.0, 1, false, 46, 30 },
        // In NDC a centre of 0.5 lies half way to the right edge.
        { false, 15.0, 0.5, 0, false, 46, 30 },
        { false, 0.05, 0.0, 1, false, 40, 20 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " centre " << c.centreX << " mode " << c.mode);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(spiral.get());
        settings->SetBooleanParam(600, c.fullScreen);
        settings->SetFloatParam(300, c.radius);
        settings->SetFloatParam(100, c.centreX);
        settings->SetMenuParam(800, c.mode);
        settings->SetForceIdenticalPosition(c.keep);
        // The frame is centred on the origin, so the blur's centre offsets count from the middle
        // of the frame.
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 40, 20, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        // Asks for the geometry alone and renders nothing, so a failure here lies in the placement
        // and not in the drawing.
        ASSERT_EQ(spiral->GetOutputGeometry(inputs, 1, settings.get(), nullptr, 0, &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        // Edges are rounded outward to whole pixels.
        EXPECT_NEAR(position.width, c.width, 1);
        // Corner distance 22.36 spans -22.36 to 22.36, which rounds outward to -23 and 23, giving
        // 46. The tolerance of one pixel also accepts the 45 of the offset disc.
        EXPECT_NEAR(position.height, c.height, 1);
    }
}
