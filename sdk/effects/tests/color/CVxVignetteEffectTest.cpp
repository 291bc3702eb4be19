// "vignette" on llvmpipe against the CPU blend: the opacity ramp from the inner edge to the corners,
// a uniform tint when both alphas agree, the SDR white gain on half-float outputs, and alpha kept
// exactly with the colour premultiplied once.
#include "ColorEffectTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxVignetteEffectTest = ColorEffectTest;

struct SVignette {
    float degree;
    // The reference reads three channels of this colour. Its alpha has no effect: the case with
    // alpha 0 is still expected to tint the picture.
    RgbaF color;
    float minAlpha;
    float maxAlpha;
};

SCpuImage VignetteReference(const SCpuImage& picture, const SVignette& v, float gain)
{
    // 0.7071 is the distance from the centre of the unit square to a corner. A degree of 0.6
    // starts the ramp at 0.283 and spreads it over 0.424, so it ends at the corners. The floor on
    // the feather avoids dividing by zero at degree 0.
    const float radius = (1 - v.degree) * 0.7071f;
    const float feather = std::max(v.degree * 0.7071f, 0.001f);
    SCpuImage straight = MapStraight(picture, [](const RgbaF& s) { return s; });
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        // Samples pixel centres in coordinates scaled per axis, so the edge is an ellipse when the
        // picture is not square.
        const float u = (float(x) + 0.5f) / float(picture.width);
        const float w = (float(y) + 0.5f) / float(picture.height);
        const float d = std::max(std::hypot(u - 0.5f, w - 0.5f) - radius, 0.0f);
        // The ramp is quadratic: halfway along it, alphas of 0.5 and 1 give 0.5 + 0.5 * 0.25 =
        // 0.625.
        const float f = (d / feather) * (d / feather);
        const float a = v.minAlpha + (v.maxAlpha - v.minAlpha) * f;
        const RgbaF& b = picture.at(x, y);
        RgbaF out {};
        for (std::size_t c = 0; c < 3; ++c) {
            const float s = b[3] > 0 ? b[c] / b[3] : 0.0f;
            out[c] = (v.color[c] * gain * a + s * (1 - a)) * b[3];
        }
        out[3] = b[3];
        return out;
    });
}

} // namespace

TEST_F(CVxVignetteEffectTest, LaysTheColourOverTheBorderAndKeepsAlpha)
{
    const SCpuImage picture = ColorTestPicture();
    const struct {
        SVignette vignette;
        bool halfFloat;
        float sdrGain;
        float expectedGain;
    } cases[] = {
        { { 1.0f, { 0, 0, 0, 1 }, 0.0f, 1.0f }, false, 1, 1 },
        { { 0.6f, { 0.2f, 0.4f, 0.9f, 1 }, 0.5f, 1.0f }, false, 1, 1 },
        { { 0.5f, { 1, 0.5f, 0, 0 }, 0.3f, 0.3f }, false, 1, 1 },
        { { 0.8f, { 1, 1, 1, 1 }, 0.0f, 0.9f }, true, 2, 2 },
        // A gain below 1 leaves the colour.
        { { 0.8f, { 0.5f, 0.5f, 0.5f, 1 }, 0.0f, 0.9f }, true, 0.5f, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "degree " << c.vignette.degree << " half " << c.halfFloat);
        const SCpuImage rendered = Render("vignette", picture, [&](IVxEffectSettings& settings) {
            settings.SetFloatParam(100, c.vignette.degree);
            settings.SetColorParam(110, c.vignette.color.data());
            settings.SetFloatParam(120, c.vignette.minAlpha);
            settings.SetFloatParam(130, c.vignette.maxAlpha);
            settings.SetSdrToHdrRgbGain(c.sdrGain);
        }, c.halfFloat);
        EXPECT_TRUE(ImagesNear(rendered, VignetteReference(picture, c.vignette, c.expectedGain), 2.0f / 255));
        // Alpha gets a tighter limit than the 2 / 255 allowed for the image, and the loop stops at
        // the first pixel that misses it.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            ASSERT_NEAR(rendered.pixels[i][3], picture.pixels[i][3], 1e-3f) << i;
    }
}
