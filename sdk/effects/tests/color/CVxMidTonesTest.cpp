// "midtones" on llvmpipe against its CPU band: thresholds, tolerance, inversion, straight luma of
// premultiplied pixels, transparent pixels; a band upside down, or none chosen, passes the input
// through.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxMidTonesTest = GpuEffectTest;

// Sixteen greys in steps of 17/255, from black to white, with the colour multiplied by alpha. Rows
// 0 and 1 are opaque, row 2 is about half transparent and row 3 has no alpha. Pixel (10, 2) stores
// 0.335 but its straight grey is 0.667, so a mask that forgets to divide by alpha picks other
// columns there.
SCpuImage GreyRamp()
{
    return SCpuImage::Generate(16, 4, [](int x, int y) {
        const float a = y == 3 ? 0.0f : y == 2 ? 128.0f / 255.0f : 1.0f;
        const float g = float(x * 17) / 255.0f * a;
        return RgbaF { g, g, g, a };
    });
}

SCpuImage BandReference(const SCpuImage& in, float lo, float hi, float tolerance, bool inverse)
{
    return SCpuImage::Generate(in.width, in.height, [&](int x, int y) {
        const RgbaF c = in.at(x, y);
        float rgb[3] = {};
        for (int i = 0; i < 3; ++i)
            rgb[i] = c[3] > 0 ? std::min(c[i] / c[3], 1.0f) : 0.0f;
        const float g = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
        // Both edges belong to the band. The tolerance moves the lower edge towards 0 and the
        // upper one towards 1: 0.3 to 0.6 with 0.2 becomes 0.24 to 0.68, and a tolerance of 1
        // takes in everything.
        float mask = g >= (1 - tolerance) * lo && g <= hi + (1 - hi) * tolerance ? 1.0f : 0.0f;
        if (inverse)
            mask = 1 - mask;
        // Alpha is applied after the inversion, so a transparent pixel stays at zero even when the
        // inverted mask selects it.
        const float m = mask * c[3];
        return RgbaF { m, m, m, m };
    });
}

} // namespace

TEST_F(CVxMidTonesTest, MasksTheLumaBandWeightedByAlpha)
{
    const CVxComPtr<IVxVideoEffect> midtones = CreateEffect("midtones");
    const SCpuImage ramp = GreyRamp();
    struct SCase {
        float lo, hi, tolerance;
        bool inverse;
    };
    // The band from 0 to 0 without tolerance keeps black alone, and with tolerance 1 it keeps the
    // whole ramp. Column 9 has grey 153/255, exactly the upper edge of 0.6, where rounding
    // decides.
    const SCase cases[] = { { 0, 0, 0, false }, { 0.3f, 0.6f, 0, false }, { 0.3f, 0.6f, 0.2f, true },
        { 0, 0, 1, false }, { 0.5f, 1, 0, false } };
    for (const SCase& c : cases) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << c.lo << " " << c.hi << " " << c.tolerance << " " << c.inverse);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(midtones.get());
            settings->SetFloatParam(100, c.tolerance);
            settings->SetFloatParam(200, c.lo);
            settings->SetFloatParam(300, c.hi);
            settings->SetBooleanParam(400, c.inverse);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(ramp, ETestRows::Rendered, halfFloat);
            VxResult result = VxResultFailure;
            const SCpuImage out = Read(RenderNew(midtones.get(), { input.get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            // Pixels within a rounding step of a band edge may fall either way.
            const SCpuImage expected = BandReference(ramp, c.lo, c.hi, c.tolerance, c.inverse);
            int wrong = 0;
            // Comparing alpha is enough to find the mask, since the reference puts the same value
            // into all four channels.
            for (std::size_t i = 0; i < out.pixels.size(); ++i)
                wrong += std::abs(out.pixels[i][3] - expected.pixels[i][3]) > 1.5f / 255 ? 1 : 0;
            EXPECT_LE(wrong, 2);
        }
    }
    // Through the framework a band upside down, and the defaults that choose none, pass the input.
    const CVxComPtr<IVxEffectSettings> upsideDown = CreateSettings(midtones.get());
    // With tolerance 1 this band would widen to 0 up to 1 and select everything. It must pass
    // through all the same, so the order of the bounds is judged before the tolerance widens them.
    upsideDown->SetFloatParam(200, 0.7);
    upsideDown->SetFloatParam(300, 0.2);
    upsideDown->SetFloatParam(100, 1.0);
    const CVxComPtr<IVxEffectSettings> defaults = CreateSettings(midtones.get());
    const CVxComPtr<IVxEffectSettings> inverted = CreateSettings(midtones.get());
    // The default band with inversion selects a great deal, so it has to be rendered and must not
    // be taken for an empty choice.
    inverted->SetBooleanParam(400, true);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ramp);
    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry fallback { ramp.width, ramp.height, { 1, 1 }, { 1, 1 } };
    for (const auto& [settings, passes] : { std::pair { upsideDown.get(), true }, std::pair { defaults.get(), true },
             std::pair { inverted.get(), false } }) {
        IVxVideoFrame* made = nullptr;
        ASSERT_EQ(
            RenderVideoEffect(midtones.get(), inputs, 1, settings, nullptr, 0, &fallback, 0, &made), VxResultSuccess);
        const CVxComPtr<IVxVideoFrame> output(made);
        // Compares the frames themselves and not their pixels: passing through means handing back
        // the very input frame.
        EXPECT_EQ(output.get() == input.get(), passes);
    }
}

// Half-float frames carry colour under zero alpha, tiny alphas and values beyond 1: no quotient may
// reach the output as a NaN, and a pixel without alpha weighs nothing, inverted or not.
TEST_F(CVxMidTonesTest, HalfFloatPixelsWithoutAlphaGiveNothingAndNoNaN)
{
    const CVxComPtr<IVxVideoEffect> midtones = CreateEffect("midtones");
    // The third pixel divides to 10, is held at 1 and has luma 0.299, just under the band's 0.3.
    // The fourth is held at white and lies inside. The fifth has a negative luma, about -0.04, and
    // falls outside. The last is white at half alpha and gives 0.5.
    const RgbaF pixels[] = { { 0.8f, 0.2f, 0.5f, 0.0f }, { 0.0f, 0.0f, 0.0f, 0.0f }, { 0.001f, 0.0f, 0.0f, 0.0001f },
        { 3.0f, 2.0f, 4.0f, 1.0f }, { -0.5f, 0.2f, 0.1f, 0.5f }, { 0.5f, 0.5f, 0.5f, 0.5f } };
    const SCpuImage picture = SCpuImage::Generate(6, 2, [&](int x, int) { return pixels[x]; });
    for (const bool inverse : { false, true }) {
        SCOPED_TRACE(inverse);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(midtones.get());
        // The tolerance, parameter 100, keeps its default, which the reference below takes to be
        // 0.
        settings->SetFloatParam(200, 0.3);
        settings->SetFloatParam(300, 1.0);
        settings->SetBooleanParam(400, inverse);
        VxResult result = VxResultFailure;
        const SCpuImage out
            = Read(RenderNew(midtones.get(), { HalfFloatFrameOf(picture).get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        const SCpuImage expected = BandReference(picture, 0.3f, 1.0f, 0.0f, inverse);
        for (std::size_t i = 0; i < out.pixels.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                ASSERT_TRUE(std::isfinite(out.pixels[i][c])) << i;
                EXPECT_NEAR(out.pixels[i][c], expected.pixels[i][c], 0.002f) << i << " " << c;
            }
        }
        // The picture is six pixels wide with two equal rows, so these are its first two pixels,
        // the ones with zero alpha, in either row. They must be exactly zero, not merely close to
        // it.
        for (std::size_t i : { 0, 1, 6, 7 })
            EXPECT_EQ(out.pixels[i][3], 0.0f) << i;
    }
}
