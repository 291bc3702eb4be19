// "fill color" on llvmpipe against CPU recolouring of straight colours: chroma replaced with the
// luma kept, the fallback colour, "Inverse", "Ignore Texture", the SDR gain of half-float outputs,
// and "Fill Luma" with its mean measured on the GPU: doubling a quarter-grey frame, a black frame
// left unscaled, and frames much wider than high.
#include "ColorEffectTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxFillColorTest = ColorEffectTest;

// The default has no alpha in either colour, which means no fill. A test that leaves color at
// alpha 0 gets the fallback instead.
struct SFill {
    RgbaF color { 0, 0, 0, 0 };
    RgbaF fallback { 0, 0, 0, 0 };
    bool fillLuma = false;
    bool ignoreTexture = false;
    bool inverse = false;
    float sdrGain = 1;
};

void Apply(IVxEffectSettings& settings, const SFill& fill)
{
    settings.SetColorParam(100, fill.color.data());
    settings.SetBooleanParam(200, fill.fillLuma);
    settings.SetBooleanParam(300, fill.ignoreTexture);
    // The fallback is passed as four separate numbers, ids 400 to 700 for red, green, blue and
    // alpha, not as a colour parameter.
    for (int c = 0; c < 4; ++c)
        settings.SetFloatParam(400 + 100 * c, fill.fallback[std::size_t(c)]);
    settings.SetBooleanParam(800, fill.inverse);
    settings.SetSdrToHdrRgbGain(fill.sdrGain);
}

// The recolouring with the luma scaled by lumaScale (the fill luma over the mean luma).
SCpuImage FillReference(const SCpuImage& picture, const SFill& fill, float lumaScale, float gain)
{
    // An alpha of practically zero marks the fill colour as unset. The fallback then replaces it
    // whole, with its alpha, and the two are never mixed.
    const RgbaF f = std::fabs(fill.color[3]) <= 1e-5f ? fill.fallback : fill.color;
    // Only the fill's chroma is taken. Each row of factors sums to 0, so a grey fill has u = v = 0
    // and simply removes the picture's colour.
    const float u = -0.09991f * f[0] - 0.33609f * f[1] + 0.436f * f[2];
    const float v = 0.615f * f[0] - 0.55861f * f[1] - 0.05639f * f[2];
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF& c = picture.at(x, y);
        // The picture's alpha, or its complement for the inverse, is scaled by the fill's alpha.
        // At picture alpha 0.25 and fill alpha 0.8 that is 0.2, or 0.6 inverted.
        const float a = (fill.inverse ? 1 - c[3] : c[3]) * f[3];
        if (fill.ignoreTexture)
            return RgbaF { f[0] * gain * a, f[1] * gain * a, f[2] * gain * a, a };
        // A pixel with alpha 0 has no straight colour to recover and counts as black. It still
        // matters, because the inverse makes exactly these pixels visible.
        const float straight[3] = { c[3] > 0 ? c[0] / c[3] : 0, c[3] > 0 ? c[1] / c[3] : 0, c[3] > 0 ? c[2] / c[3] : 0 };
        const float luma = (0.2126f * straight[0] + 0.7152f * straight[1] + 0.0722f * straight[2]) * lumaScale * gain;
        const float su = u * gain;
        const float sv = v * gain;
        // The gain has already been applied to luma and chroma alike, so the hue holds.
        // Multiplying by a happens once, here, and makes the result premultiplied like the input.
        return RgbaF { (luma + 1.28033f * sv) * a, (luma - 0.21482f * su - 0.38059f * sv) * a,
            (luma + 2.12798f * su) * a, a };
    });
}

// Takes its image by value, so the clamping works on a copy.
SCpuImage Clamped(SCpuImage image)
{
    for (RgbaF& pixel : image.pixels) {
        for (float& channel : pixel)
            channel = std::clamp(channel, 0.0f, 1.0f);
    }
    return image;
}

} // namespace

TEST_F(CVxFillColorTest, RecoloursStraightColoursAndScalesAlphaOnce)
{
    const SCpuImage picture = ColorTestPicture();
    SFill grey;
    grey.color = { 0.5f, 0.5f, 0.5f, 0.8f };
    SFill orange;
    orange.color = { 1.0f, 0.6f, 0.2f, 1 };
    SFill fallback;
    fallback.fallback = { 0.2f, 0.4f, 0.9f, 0.5f };
    SFill inverse = orange;
    inverse.inverse = true;
    SFill flat;
    flat.color = { 1, 0, 0, 1 };
    flat.ignoreTexture = true;
    SFill bright = orange;
    bright.sdrGain = 2;
    // The gain column holds what the reference should use, not what is set: the last two cases
    // both set a gain of 2, but only the half-float one is expected to show it.
    const struct {
        const SFill* fill;
        bool halfFloat;
        float gain;
    } cases[] = { { &grey, false, 1 }, { &orange, false, 1 }, { &fallback, false, 1 }, { &inverse, false, 1 },
        { &flat, false, 1 }, { &orange, true, 1 }, { &bright, true, 2 }, { &bright, false, 1 } };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << index++);
        const SCpuImage rendered = Render(
            "fill color", picture, [&](IVxEffectSettings& settings) { Apply(settings, *c.fill); }, c.halfFloat);
        // Fill Luma is off in all of these cases, so the luma scale is 1.
        SCpuImage expected = FillReference(picture, *c.fill, 1, c.gain);
        if (!c.halfFloat)
            expected = Clamped(expected);
        EXPECT_TRUE(ImagesNear(rendered, expected, 2.5f / 255));
    }
}

TEST_F(CVxFillColorTest, FillLumaBringsTheMeanLumaToTheFillColoursLuma)
{
    SFill fill;
    fill.color = { 0.5f, 0.5f, 0.5f, 1 };
    fill.fillLuma = true;
    // For a grey of 64/255 the scale is 0.5 / 0.251, nearly 2, and for 128/255 it is just under 1.
    // The uneven and tiny sizes would reveal a mean that counts edge pixels wrongly or misses
    // some.
    const struct {
        int width;
        int height;
        float grey;
    } cases[] = { { 16, 8, 64 / 255.0f }, { 1920, 4, 64 / 255.0f }, { 3, 40, 64 / 255.0f }, { 8, 8, 0.0f },
        { 1, 1, 128 / 255.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " grey " << c.grey);
        const SCpuImage picture(c.width, c.height, { c.grey, c.grey, c.grey, 1 });
        const SCpuImage rendered
            = Render("fill color", picture, [&](IVxEffectSettings& settings) { Apply(settings, fill); });
        // A black frame has no mean luma to scale by and stays black.
        const float expected = c.grey > 0 ? 0.5f : 0.0f;
        EXPECT_TRUE(ImagesNear(rendered, SCpuImage(c.width, c.height, { expected, expected, expected, 1 }), 3.0f / 255));
    }
}

TEST_F(CVxFillColorTest, PassesThroughOnlyWithoutAnyFillAlpha)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("fill color");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ColorTestPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // The two alphas are judged differently: a colour alpha of 5e-6 still counts as none, while a
    // fallback alpha of 1e-11 already prevents pass-through. The colour is white throughout, so
    // its RGB has no say.
    const struct {
        float colourAlpha;
        double fallbackAlpha;
        bool passes;
    } cases[] = { { 0, 0, true }, { 5e-6f, 0, true }, { 0, 0.5, false }, { 0.5f, 0, false }, { 0, 1e-11, false } };
    for (const auto& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        const float colour[4] = { 1, 1, 1, c.colourAlpha };
        settings->SetColorParam(100, colour);
        settings->SetFloatParam(700, c.fallbackAlpha);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.fallbackAlpha;
    }
}
