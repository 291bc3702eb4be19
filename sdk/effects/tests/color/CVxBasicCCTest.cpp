// "basic cc" on llvmpipe against the CPU corrector, in plain and tone mode on semi-transparent
// pixels and either output; its pass-through rule, the shadows' blue gain at 2200, the balance
// shift of a hue, and the tone-weight texels beauty effects share.
#include "CVxBasicCC_p.h"
#include "ColorEffectTest.h"
#include "VxToneWeightTexture_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxBasicCCTest = ColorEffectTest;

// The defaults are neutral: factors of 1, shifts and offsets of 0. A hue has no effect while
// strength is 0.
struct SGroup {
    float saturation = 1;
    float contrast = 1;
    float hue = 0;
    float strength = 0;
    // Element 0 acts on all three colours and elements 1 to 3 on red, green and blue. Gains
    // multiply and offsets add: gains of 0.9 and 1.1 scale red by 0.99.
    float gain[4] = { 1, 1, 1, 1 };
    float offset[4] = { 0, 0, 0, 0 };
};

// Groups in the order master, shadows, midtones, highlights.
struct SCorrection {
    // Outside tone mode only the master group has an effect, since Correct gives the other three a
    // weight of 0.
    SGroup groups[4];
    bool toneMode = false;
};

void Apply(IVxEffectSettings& settings, const SCorrection& correction)
{
    // The id of each group's first parameter; the rest follow in steps of 100, in the order of the
    // values array below, which must therefore match the ids.
    const std::int32_t bases[] = { 100, 1300, 2700, 3900 };
    for (int g = 0; g < 4; ++g) {
        const SGroup& group = correction.groups[g];
        const float values[12] = { group.saturation, group.contrast, group.hue, group.strength, group.gain[0],
            group.gain[1], group.gain[2], group.gain[3], group.offset[0], group.offset[1], group.offset[2],
            group.offset[3] };
        for (int m = 0; m < 12; ++m) {
            std::int32_t id = bases[g] + 100 * m;
            // The shadows' ids have a gap: green gain is at 1900, but blue gain is at 2200 instead
            // of 2000, and the four offsets follow up to 2600, just before the midtones start at
            // 2700.
            if (g == 1 && m >= 7)
                id = 2200 + 100 * (m - 7);
            settings.SetFloatParam(id, values[m]);
        }
    }
    settings.SetBooleanParam(6000, correction.toneMode);
}

// The CPU model of one pixel: saturation and hue shifts act on chroma with luma held, then each
// group's gain, offset and contrast act on RGB. Nothing is clamped here, and alpha passes
// unchanged.
RgbaF Correct(const RgbaF& straight, const SCorrection& correction, const std::vector<std::uint8_t>& weights)
{
    const float r = straight[0];
    const float g = straight[1];
    const float b = straight[2];
    // Rec. 709 luma. The factors of u and of v each add up to 0, so a grey has no chroma and
    // saturation leaves it alone.
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float u = -0.09991f * r - 0.33609f * g + 0.436f * b;
    float v = 0.615f * r - 0.55861f * g - 0.05639f * b;
    // Weights per group in master, shadows, midtones, highlights order.
    float w[4] = { 1, 0, 0, 0 };
    if (correction.toneMode) {
        // The scale is 127/128 and the offset half a texel, so luma 0 and 1 fall on the centres of
        // the first and last of 128 texels. Luma 0.5 gives 64 / 128, texel 64.
        const float t = std::clamp(y, 0.0f, 1.0f) * 0.9921875f + 0.00390625f;
        const int texel = std::clamp(int(std::floor(t * 128)), 0, 127);
        for (int k = 0; k < 3; ++k)
            w[k + 1] = float(weights[std::size_t(4 * texel + k)]) / 255.0f;
    }
    float s = 1;
    float du = 0;
    float dv = 0;
    for (int k = 0; k < 4; ++k) {
        const SGroup& group = correction.groups[k];
        // A weight fades the factor towards 1: saturation 0.5 at weight 0.5 scales by 0.75. The
        // groups' factors multiply, while their shifts add up.
        s *= 1 + (group.saturation - 1) * w[k];
        float shift[2];
        VxBalanceShift(group.hue, group.strength, shift);
        du += shift[0] * w[k];
        dv += shift[1] * w[k];
    }
    // The shift comes after the scaling, so a hue still tints a picture whose saturation is 0.
    u = u * s + du;
    v = v * s + dv;
    float rgb[3] = { y + 1.28033f * v, y - 0.21482f * u - 0.38059f * v, y + 2.12798f * u };
    // Each group works on the result of the one before, master first, so the order matters. With
    // gain 0.99, offset 0.02 and contrast 1.2, a red of 0.5 becomes 0.515 and then 0.518.
    for (int k : { 0, 1, 2, 3 }) {
        const SGroup& group = correction.groups[k];
        const float weight = k == 0 ? 1.0f : w[k];
        const float contrast = 1 + (group.contrast - 1) * weight;
        for (int c = 0; c < 3; ++c) {
            const float gain = group.gain[0] * group.gain[c + 1];
            const float offset = group.offset[0] + group.offset[c + 1];
            rgb[c] = rgb[c] * (1 + (gain - 1) * weight) + offset * weight;
            rgb[c] = 0.5f + (rgb[c] - 0.5f) * contrast;
        }
    }
    return { rgb[0], rgb[1], rgb[2], straight[3] };
}

} // namespace

TEST(VxToneWeightTextureTest, SplitsLumaIntoShadowsMidtonesAndHighlights)
{
    const std::vector<std::uint8_t> texels = VxToneWeightTexels(128, 0.2f, 0.2f);
    ASSERT_EQ(texels.size(), 512u);
    const std::vector<std::uint8_t> first(texels.begin(), texels.begin() + 4);
    const std::vector<std::uint8_t> last(texels.end() - 4, texels.end());
    // The ends belong wholly to one group: red carries the shadows' weight, green the midtones'
    // and blue the highlights', the order Correct reads them in.
    EXPECT_EQ(first, (std::vector<std::uint8_t> { 255, 0, 0, 255 }));
    EXPECT_EQ(last, (std::vector<std::uint8_t> { 0, 0, 255, 255 }));
    for (std::size_t i = 0; i < 128; ++i) {
        const float x = float(i) / 127.0f;
        if (i == 0 || i == 127)
            continue;
        // 0.08 is 2 * 0.2 * 0.2, from the widths passed above. The midtones take what the two
        // curves leave. Each byte is rounded by itself, so a texel need not add up to 255: texel
        // 64 holds 11, 233 and 12.
        const float shadow = std::exp(-x * x / 0.08f);
        const float highlight = std::exp(-(1 - x) * (1 - x) / 0.08f);
        EXPECT_EQ(texels[4 * i], std::uint8_t(std::floor(255 * shadow + 0.5f))) << i;
        EXPECT_EQ(texels[4 * i + 2], std::uint8_t(std::floor(255 * highlight + 0.5f))) << i;
        EXPECT_EQ(texels[4 * i + 1], std::uint8_t(std::floor(255 * std::max(0.0f, 1 - shadow - highlight) + 0.5f)))
            << i;
    }
}

TEST(VxBalanceShiftTest, TurnsAHueIntoAChromaShiftThatWrapsAtAFullTurn)
{
    float red[2];
    float wrapped[2];
    VxBalanceShift(0, 1, red);
    VxBalanceShift(360, 1, wrapped);
    // Hue 0 is pure red with luma 0.2126: blue minus luma and red minus luma, scaled by the
    // inverses of the 2.12798 and 1.28033 that Correct uses to return to RGB.
    EXPECT_NEAR(red[0], (0 - 0.2126f) * 0.46993f, 1e-6f);
    EXPECT_NEAR(red[1], (1 - 0.2126f) * 0.78105f, 1e-6f);
    EXPECT_FLOAT_EQ(wrapped[0], red[0]);
    EXPECT_FLOAT_EQ(wrapped[1], red[1]);
    float none[2];
    VxBalanceShift(123, 0, none);
    EXPECT_EQ(none[0], 0.0f);
    EXPECT_EQ(none[1], 0.0f);
}

TEST_F(CVxBasicCCTest, CorrectsStraightColoursInBothModesOnEitherOutput)
{
    const SCpuImage picture = ColorTestPicture();
    const std::vector<std::uint8_t> weights = VxToneWeightTexels(128, 0.2f, 0.2f);
    SCorrection plain;
    plain.groups[0] = { 1.4f, 1.2f, 200, 0.3f, { 0.9f, 1.1f, 1.0f, 0.8f }, { 0.02f, 0.0f, 0.03f, -0.02f } };
    // The copy keeps the master values, so tone mode is tested with all four groups at work.
    SCorrection tones = plain;
    tones.toneMode = true;
    tones.groups[1] = { 0.5f, 1.1f, 30, 0.2f, { 1.2f, 1, 1, 1.3f }, { 0.05f, 0, 0, 0 } };
    tones.groups[2] = { 1.5f, 0.8f, 120, 0.1f, { 1, 0.9f, 1.1f, 1 }, { 0, 0.02f, 0, 0 } };
    tones.groups[3] = { 1, 1.3f, 300, 0.4f, { 0.8f, 1, 1, 1 }, { -0.05f, 0, 0, 0.01f } };
    SCorrection greyOut;
    // Contrast 0 pulls every colour to 0.5, whatever the input, while alpha stays.
    greyOut.groups[0].contrast = 0;
    for (bool halfFloat : { false, true }) {
        for (const SCorrection* correction : { &plain, &tones, &greyOut }) {
            SCOPED_TRACE(::testing::Message() << "tone " << correction->toneMode << " half " << halfFloat);
            const SCpuImage rendered = Render("basic cc", picture,
                [&](IVxEffectSettings& settings) { Apply(settings, *correction); }, halfFloat);
            SCpuImage expected
                = MapStraight(picture, [&](const RgbaF& straight) { return Correct(straight, *correction, weights); });
            // An 8-bit output cannot hold values outside 0 to 1, but a half-float one can, so only
            // the former's expectation is clamped.
            if (!halfFloat) {
                for (RgbaF& pixel : expected.pixels) {
                    for (float& channel : pixel)
                        channel = std::clamp(channel, 0.0f, 1.0f);
                }
            }
            EXPECT_TRUE(ImagesNear(rendered, expected, 3.0f / 255));
        }
    }
}

TEST_F(CVxBasicCCTest, PassesThroughOnlyAtNeutralValuesOutsideToneMode)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("basic cc");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ColorTestPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // Tone mode renders even at neutral values. Outside it a shadows' gain at 2200 also prevents
    // passing through, though the model gives that group no weight there. The last two rows put
    // the tolerance around neutral between 5e-6 and 2e-5.
    const struct {
        std::int32_t id;
        double value;
        bool tone;
        bool passes;
    } cases[] = {
        { 100, 1.0, false, true },
        { 100, 1.0, true, false },
        // A hue alone shifts nothing.
        { 300, 120.0, false, true },
        { 4100, 90.0, false, true },
        { 400, 0.1, false, false },
        { 2200, 1.5, false, false },
        { 5000, 5e-6, false, true },
        { 5000, 2e-5, false, false },
    };
    for (const auto& c : cases) {
        // New settings for each case keep one row's value from deciding the next.
        const CVxComPtr<IVxEffectSettings> fresh = CreateSettings(effect.get());
        fresh->SetFloatParam(c.id, c.value);
        fresh->SetBooleanParam(6000, c.tone);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, fresh.get(), nullptr, 0, &index), c.passes) << c.id;
    }
}
