// "luminance transition" on llvmpipe against a CPU model of its mask: input 1 replaces input 0 in
// the order of input 0's luma, through a soft edge, and inputs of different shapes are laid on
// their union.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxLuminanceTransitionTest = GpuEffectTest;

constexpr float kBandLumas[] = { 0.1f, 0.4f, 0.6f, 0.9f };
constexpr int kBandWidth = 48;

// Four grey bands of rising luma, wide enough that the blur leaves their middles alone.
SCpuImage Bands(float alpha)
{
    return SCpuImage::Generate(4 * kBandWidth, 24, [alpha](int x, int) {
        const float grey = std::round(kBandLumas[x / kBandWidth] * 255.0f) / 255.0f;
        return RgbaF { grey * alpha, grey * alpha, grey * alpha, alpha };
    });
}

float SmoothStep(float from, float to, float x)
{
    if (to <= from)
        return x >= from ? 1.0f : 0.0f;
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much of input 0 shows at a band's middle. The luma is the premultiplied colour's, and the mask
// is drawn with its pixel's alpha over a cleared frame, so a translucent input weighs it by alpha.
float MaskAt(float luma, float alpha, float progress, float softness, bool inverse)
{
    const float lum = luma * alpha;
    const float m = inverse ? 1 - SmoothStep(1 - softness - progress, 1 + softness - progress, lum)
                            : SmoothStep(progress - softness, progress + softness, lum);
    return m * alpha;
}

} // namespace

TEST_F(CVxLuminanceTransitionTest, DarkPartsGiveWayFirstAndBrightOnesWithInverse)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("luminance transition");
    ASSERT_NE(effect.get(), nullptr);
    const RgbaF incoming { 0.8f, 0.2f, 0.0f, 1.0f };
    const struct {
        float progress;
        float softness;
        bool inverse;
        float alpha;
        ETestRows rows;
    } cases[] = {
        { 0.5f, 0.0f, false, 1.0f, ETestRows::Uploaded },
        { 0.5f, 0.2f, false, 1.0f, ETestRows::Rendered },
        { 0.0f, 0.2f, false, 1.0f, ETestRows::Uploaded },
        { 1.0f, 0.2f, false, 1.0f, ETestRows::Rendered },
        { 0.5f, 0.2f, true, 1.0f, ETestRows::Uploaded },
        { 0.2f, 0.1f, true, 1.0f, ETestRows::Rendered },
        // Whatever the pooled mask frame held before must not mix with a translucent input.
        { 0.5f, 0.2f, false, 0.6f, ETestRows::Uploaded },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " softness " << c.softness << " inverse "
                                        << c.inverse << " alpha " << c.alpha);
        const SCpuImage outgoingPicture = Bands(c.alpha);
        const CVxComPtr<IVxVideoFrame> outgoing = FrameOf(outgoingPicture, c.rows);
        const CVxComPtr<IVxVideoFrame> incomingFrame = FrameOf(SCpuImage(4 * kBandWidth, 24, incoming), c.rows);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetFloatParam(100, c.progress);
        settings->SetFloatParam(200, c.softness);
        settings->SetBooleanParam(400, c.inverse);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(effect.get(), { outgoing.get(), incomingFrame.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        for (int band = 0; band < 4; ++band) {
            const int x = band * kBandWidth + kBandWidth / 2;
            const RgbaF from = outgoingPicture.at(x, 12);
            const float m = MaskAt(kBandLumas[band], c.alpha, c.progress, c.softness, c.inverse);
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(picture.at(x, 12)[k], incoming[k] + (from[k] - incoming[k]) * m, 3.0f / 255)
                    << "band " << band << " channel " << k;
        }
    }
}

TEST_F(CVxLuminanceTransitionTest, A720pClipBesideA1080pOneLiesInTheMiddleOfTheUnion)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("luminance transition");
    const CVxComPtr<IVxVideoFrame> outgoing = FrameOf(SCpuImage(1920, 1080, { 0.3f, 0.3f, 0.3f, 1.0f }));
    const CVxComPtr<IVxVideoFrame> incoming = FrameOf(SCpuImage(1280, 720, { 0.0f, 0.0f, 1.0f, 1.0f }));
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetFloatParam(200, 0.0);
    settings->SetFloatParam(300, 4.0);
    // Start, middle and end of the transition: the grey gives way once the threshold passes it.
    const struct {
        float progress;
        RgbaF middle;
        RgbaF corner;
    } steps[] = {
        { 0.0f, { 0.3f, 0.3f, 0.3f, 1.0f }, { 0.3f, 0.3f, 0.3f, 1.0f } },
        { 0.5f, { 0.0f, 0.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 0.0f } },
        { 1.0f, { 0.0f, 0.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 0.0f } },
    };
    for (const auto& step : steps) {
        settings->SetFloatParam(100, step.progress);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { outgoing.get(), incoming.get() }, settings.get(), nullptr, &result);
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage picture = Read(output.get());
        ASSERT_EQ(picture.width, 1920);
        ASSERT_EQ(picture.height, 1080);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(picture.at(960, 540)[k], step.middle[k], 2.0f / 255) << step.progress;
            // Outside the 720p clip input 1 is transparent.
            EXPECT_NEAR(picture.at(100, 100)[k], step.corner[k], 2.0f / 255) << step.progress;
        }
    }
}
