// "basicimageadjust" on llvmpipe against CPU references of its exposure and its contrast, the
// latter pivoting on the frame's mean measured on the GPU or on 0.25 in video mode; sliders too
// small to act, semi-transparent pixels and half-float outputs, and its pass-through rule.
#include "ColorEffectTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxBasicImageAdjustTest = ColorEffectTest;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Bends the pivot towards the middle with two power curves that meet at 0.5 and keep 0 and 1 in
// place. A pivot of 0.25 becomes 0.7846 * 0.4061 = 0.319. It needs l within 0..1, since pow of a
// negative base with these exponents is NaN.
float Tempering(float l)
{
    const float k = std::pow(0.5f, 0.35f);
    return l < 0.5f ? k * std::pow(l, 0.65f) : 1 - k * std::pow(1 - l, 0.65f);
}

// Works on the square root s of x and simplifies to s + d * k * (sqrt(pivot) - s), squared again
// at the end. A negative k therefore pushes values away from the pivot, while x equal to the pivot
// stays put. With x = 0.25, pivot = 0.319 and k = -1.8, s moves from 0.5 to 0.471 and the result
// is 0.222.
float Cnl(float x, float k, float pivot)
{
    const float s = std::sqrt(std::max(x, 0.0f));
    // The weight is zero at s = 0 and s = 1, so black and white never move, and it peaks at 0.25
    // halfway.
    const float d = s * (1 - s);
    const float t = std::sqrt(pivot) * k + (1 - k) * s;
    const float r = Clamp01((1 - d) * s + d * t);
    return r * r;
}

// The contrast step on linear straight colour.
RgbaF Contrast(const RgbaF& rgb, float amount, float pivot)
{
    const float tempered = Tempering(pivot);
    // The sign turns a positive slider into a push away from the pivot: 0.6 gives k = -1.8. At 0
    // the curve returns its input.
    const float k = -3 * amount;
    const float y = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
    const float i = 0.5959f * rgb[0] - 0.2746f * rgb[1] - 0.3213f * rgb[2];
    const float q = 0.2115f * rgb[0] - 0.5227f * rgb[1] + 0.3112f * rgb[2];
    // Only the luma goes through the curve here; i and q are added back unchanged, which keeps the
    // colour differences that a curve applied to each channel would stretch.
    const float y2 = Clamp01(Cnl(y, k, tempered));
    const float luma[3] = { Clamp01(y2 + 0.956f * i + 0.619f * q), Clamp01(y2 - 0.272f * i - 0.647f * q),
        Clamp01(y2 - 1.106f * i + 1.703f * q) };
    RgbaF out = rgb;
    for (std::size_t c = 0; c < 3; ++c) {
        const float channel = Clamp01(Cnl(rgb[c], k, tempered));
        // The result is three parts the curved channel and one part the curved luma with its old
        // chroma. Alpha is the copy taken from rgb.
        out[c] = Clamp01(channel + (luma[c] - channel) * 0.25f);
    }
    return out;
}

// Each straight colour decoded (a tenth of it on half-float frames), stepped, and encoded back.
SCpuImage LinearReference(const SCpuImage& picture, bool halfFloat, const std::function<RgbaF(const RgbaF&)>& step)
{
    // Half-float frames may hold colours above 1, so a tenth is decoded and the scale put back
    // after encoding. Only colours beyond 10 are then cut by the clamp, and the step always sees
    // 0..1.
    const float scale = halfFloat ? 10.0f : 1.0f;
    return MapStraight(picture, [&](const RgbaF& straight) {
        RgbaF linear = straight;
        for (std::size_t c = 0; c < 3; ++c)
            linear[c] = Clamp01(SrgbDecode(straight[c] / scale));
        RgbaF out = step(linear);
        for (std::size_t c = 0; c < 3; ++c)
            out[c] = Clamp01(SrgbEncode(out[c])) * scale;
        return out;
    });
}

} // namespace

TEST_F(CVxBasicImageAdjustTest, NegativeExposureDimsLinearLightOnEitherOutput)
{
    const SCpuImage picture = ColorTestPicture();
    for (bool halfFloat : { false, true }) {
        const SCpuImage rendered = Render(
            "basicimageadjust", picture, [](IVxEffectSettings& settings) { settings.SetFloatParam(100, -0.5); },
            halfFloat);
        // The factor 0.7 applies to decoded light, so scaling the stored values directly would not
        // match.
        const SCpuImage expected = LinearReference(picture, halfFloat, [](const RgbaF& a) {
            return RgbaF { Clamp01(a[0] * 0.7f), Clamp01(a[1] * 0.7f), Clamp01(a[2] * 0.7f), a[3] };
        });
        EXPECT_TRUE(ImagesNear(rendered, expected, 2.5f / 255)) << halfFloat;
    }
}

TEST_F(CVxBasicImageAdjustTest, ContrastPivotsOnTheMeasuredMeanOrOnAQuarterInVideoMode)
{
    // Opaque, so that the mean is the plain average of the colours.
    const SCpuImage picture = SCpuImage::Generate(16, 8, [](int x, int y) {
        return RgbaF { float(x * 14) / 255.0f, float(40 + y * 20) / 255.0f, float(200 - x * 6) / 255.0f, 1 };
    });
    float sum = 0;
    for (const RgbaF& pixel : picture.pixels)
        sum += (pixel[0] + pixel[1] + pixel[2]) / 3;
    // The mean is taken over the stored values, before any decoding, although Contrast then
    // applies it to linear colours. Averaging decoded values would give another pivot.
    const float mean = sum / float(picture.pixels.size());
    for (bool videoMode : { false, true }) {
        const SCpuImage rendered = Render("basicimageadjust", picture, [&](IVxEffectSettings& settings) {
            settings.SetFloatParam(500, 0.6);
            settings.SetBooleanParam(900, videoMode);
        });
        const float pivot = videoMode ? 0.25f : mean;
        const SCpuImage expected
            = LinearReference(picture, false, [&](const RgbaF& a) { return Contrast(a, 0.6f, pivot); });
        EXPECT_TRUE(ImagesNear(rendered, expected, 3.0f / 255)) << videoMode;
        // The pivot matters: the other one gives another picture.
        const SCpuImage other
            = LinearReference(picture, false, [&](const RgbaF& a) { return Contrast(a, 0.6f, videoMode ? mean : 0.25f); });
        EXPECT_FALSE(ImagesNear(rendered, other, 3.0f / 255)) << videoMode;
    }
}

TEST_F(CVxBasicImageAdjustTest, SlidersTooSmallToActRenderThePictureUnchanged)
{
    const SCpuImage picture = ColorTestPicture();
    const SCpuImage rendered = Render("basicimageadjust", picture, [](IVxEffectSettings& settings) {
        // All eight sliders are set at once, so small contributions that added up would show as
        // well. The next test refuses pass-through for a value as small as 2e-5, so an unchanged
        // picture here has to come out of the rendering itself.
        for (std::int32_t id : { 100, 200, 300, 400, 500, 600, 700, 800 })
            settings.SetFloatParam(id, 0.0005);
    });
    EXPECT_TRUE(ImagesNear(rendered, picture, 1.5f / 255));
}

TEST_F(CVxBasicImageAdjustTest, PassesThroughWithEverySliderAtZeroWhateverTheVideoMode)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("basicimageadjust");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ColorTestPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // Id 0 stands for the case in which no slider is set; each other case moves a single slider,
    // so one that the pass-through rule overlooked is named by the failure message.
    for (std::int32_t id : { 0, 100, 200, 300, 400, 500, 600, 700, 800 }) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        // Video mode is on in every case, including the one expected to pass, which shows that it
        // does not block pass-through by itself.
        settings->SetBooleanParam(900, true);
        if (id)
            settings->SetFloatParam(id, 2e-5);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), id == 0) << id;
    }
}
