// A generated clip corrected by each colour effect as the colour panel sets it up, saved for a
// reviewer beside the uncorrected clip, and checked where a user would see a fault: the picture
// changed the way the control says, and its transparent corner left transparent.
#include "CTemporaryFolder.h"
#include "ColorEffectTest.h"
#include "SLutFileLayout.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using VxColorCorrectionPicturesTest = ColorEffectTest;

constexpr int kSunsetWidth = 320;
constexpr int kSunsetHeight = 180;

// A sunset over water with a transparent top-left corner, in 8-bit steps, premultiplied.
SCpuImage SunsetClip()
{
    return SCpuImage::Generate(kSunsetWidth, kSunsetHeight, [](int x, int y) {
        const float u = float(x) / kSunsetWidth;
        const float v = float(y) / kSunsetHeight;
        RgbaF straight;
        const float sunX = u - 0.5f;
        const float sunY = (v - 0.45f) * kSunsetHeight / kSunsetWidth;
        if (v < 0.55f) {
            const float glow = std::exp(-(sunX * sunX + sunY * sunY) * 40.0f);
            straight = { 0.35f + 0.6f * glow + 0.3f * v, 0.25f + 0.5f * glow + 0.2f * v, 0.55f - 0.4f * v, 1 };
        } else {
            const float ripple = 0.06f * std::sin(float(y) * 0.9f + std::sin(u * 20.0f) * 2.0f);
            straight = { 0.12f + ripple, 0.2f + 0.15f * (1 - v) + ripple, 0.35f + ripple, 1 };
        }
        const float alpha = x < 40 && y < 30 ? 0.0f : 1.0f;
        RgbaF pixel {};
        for (std::size_t c = 0; c < 3; ++c)
            pixel[c] = std::round(std::clamp(straight[c], 0.0f, 1.0f) * alpha * 255.0f) / 255.0f;
        pixel[3] = alpha;
        return pixel;
    });
}

// A warm look: reds lifted, blues lowered, as a 9-level cube.
std::string WarmLook()
{
    SLutFileLayout layout;
    layout.levels = 9;
    layout.samples.clear();
    for (int r = 0; r < 9; ++r) {
        for (int g = 0; g < 9; ++g) {
            for (int b = 0; b < 9; ++b) {
                const float rgb[3] = { std::min(1.0f, r / 8.0f * 1.15f + 0.04f), g / 8.0f, b / 8.0f * 0.8f };
                for (float channel : rgb)
                    layout.samples.push_back(std::uint8_t(std::lround(channel * 255.0f)));
            }
        }
    }
    return layout.Bytes();
}

float MeanOf(const SCpuImage& picture, std::size_t channel)
{
    float sum = 0;
    for (const RgbaF& pixel : picture.pixels)
        sum += pixel[channel];
    return sum / float(picture.pixels.size());
}

} // namespace

TEST_F(VxColorCorrectionPicturesTest, EachCorrectionOfAClipLooksAsItsControlSays)
{
    const SCpuImage clip = SunsetClip();
    ASSERT_FALSE(VxSaveTestPicture(clip, "uncorrected").empty());
    const CTemporaryFolder folder;
    const CVxString look = folder.makeFile("warm.zvlut", WarmLook());
    const float red[4] = { 0.9f, 0.2f, 0.1f, 1 };
    const float teal[4] = { 0.2f, 0.8f, 0.8f, 1 };
    const float black[4] = { 0, 0, 0, 1 };
    // Which mean channel the correction must raise (or, with a minus, lower) by a visible amount.
    const struct {
        const char* effect;
        const char* step;
        SettingsSetup setup;
        int channel;
        bool raises;
    } corrections[] = {
        { "lut", "lut-warm-look",
            [&](IVxEffectSettings& s) {
                s.SetStringParam(100, look);
                s.SetFloatParam(200, 1.0);
            },
            2, false },
        { "basic cc", "basic-cc-saturated-brighter",
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 1.6);
                s.SetFloatParam(500, 1.3);
            },
            1, true },
        { "basicimageadjust", "image-adjust-exposure-shadows",
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 0.4);
                s.SetFloatParam(300, 0.5);
            },
            1, true },
        { "vignette", "vignette-black",
            [&](IVxEffectSettings& s) {
                s.SetFloatParam(100, 0.7);
                s.SetColorParam(110, black);
            },
            0, false },
        { "fill color", "fill-color-red", [&](IVxEffectSettings& s) { s.SetColorParam(100, red); }, 0, true },
        { "color offset", "color-offset-teal-hsv",
            [&](IVxEffectSettings& s) {
                s.SetColorParam(100, teal);
                s.SetMenuParam(200, 1);
            },
            0, false },
        { "tint", "tint-warm", [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.8); }, 2, false },
        { "color remap", "color-remap-s-curve-lifted-blacks",
            [](IVxEffectSettings& s) {
                s.SetStringParam(100, CVxString("(0,0),(0,0),(0.35,0.1),(1,1),(0.65,0.9),(1,1)"));
                s.SetFloatParam(700, 0.1);
            },
            2, true },
    };
    for (const auto& c : corrections) {
        SCOPED_TRACE(c.effect);
        const SCpuImage corrected = Render(c.effect, clip, c.setup);
        ASSERT_FALSE(VxSaveTestPicture(corrected, c.step).empty());
        const float before = MeanOf(clip, std::size_t(c.channel));
        const float after = MeanOf(corrected, std::size_t(c.channel));
        EXPECT_GT(c.raises ? after - before : before - after, 0.01f) << before << " -> " << after;
        EXPECT_EQ(corrected.at(5, 5), (RgbaF { 0, 0, 0, 0 }));
        EXPECT_EQ(corrected.at(kSunsetWidth - 1, kSunsetHeight - 1)[3], 1.0f);
    }
}
