// "color offset" on llvmpipe against CPU Y'UV and HSV offsets: both spaces on semi-transparent
// pixels and either output, white as the neutral colour, a transparent pixel kept clean, and the
// offset vectors of a few colours.
#include "CVxColorOffset_p.h"
#include "ColorEffectTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxColorOffsetTest = ColorEffectTest;

// Luma is multiplied by offset[0] while u and v are shifted by the other two, so { 1, 0, 0 } is
// neutral. Results may leave 0..1; the caller clamps them for 8-bit output.
RgbaF YuvOffset(const RgbaF& straight, const float offset[3])
{
    float rgb[3];
    // Colours are cut at 1 before the conversion even for half-float output; HsvOffset has no such
    // cut.
    for (int c = 0; c < 3; ++c)
        rgb[c] = std::min(straight[std::size_t(c)], 1.0f);
    const float y = (0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2]) * offset[0];
    const float u = -0.09991f * rgb[0] - 0.33609f * rgb[1] + 0.436f * rgb[2] + offset[1];
    const float v = 0.615f * rgb[0] - 0.55861f * rgb[1] - 0.05639f * rgb[2] + offset[2];
    return { y + 1.28033f * v, y - 0.21482f * u - 0.38059f * v, y + 2.12798f * u, straight[3] };
}

// Treats hue and saturation as the angle and length of a vector, adds the offset to that vector
// and multiplies the value. Saturation 0.5 at hue 180 is (-0.5, 0); adding pure red's (1, 0) gives
// (0.5, 0), which is hue 0 at saturation 0.5.
RgbaF HsvOffset(const RgbaF& straight, const float offset[3])
{
    const float r = straight[0];
    const float g = straight[1];
    const float b = straight[2];
    const float high = std::max({ r, g, b });
    const float delta = high - std::min({ r, g, b });
    float hue = 0;
    if (delta != 0) {
        // The double remainder brings a negative red sector into 0..6: for (1, 0, 0.5) the
        // quotient is -0.5, which becomes 5.5 and hue 330.
        if (high == r)
            hue = 60.0f * std::fmod(std::fmod((g - b) / delta, 6.0f) + 6.0f, 6.0f);
        else if (high == g)
            hue = 60.0f * ((b - r) / delta + 2.0f);
        else
            hue = 60.0f * ((r - g) / delta + 4.0f);
    }
    // Black has no saturation to compute; the test on high avoids 0 / 0.
    const float saturation = high <= 0 ? 0 : delta / high;
    const float qx = saturation * std::cos(hue * 3.14159265f / 180) + offset[1];
    const float qy = saturation * std::sin(hue * 3.14159265f / 180) + offset[2];
    float h = std::atan2(qy, qx) * 180 / 3.14159265f;
    // atan2 answers in -180..180, so a turn is added before the remainder to get an angle the
    // sector table can use.
    h = std::fmod(h + 360.0f, 360.0f);
    const float value = high * offset[0];
    // The shifted vector can be longer than 1. Chroma then exceeds the value, m turns negative and
    // some channels fall below 0, which half-float output keeps.
    const float chroma = value * std::hypot(qx, qy);
    const float x = chroma * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    // The upper bound keeps the index on the table's last row however the division rounds.
    const int sector = std::min(int(h / 60.0f), 5);
    const float table[6][3] = { { chroma, x, 0 }, { x, chroma, 0 }, { 0, chroma, x }, { 0, x, chroma }, { x, 0, chroma },
        { chroma, 0, x } };
    const float m = value - chroma;
    return { table[sector][0] + m, table[sector][1] + m, table[sector][2] + m, straight[3] };
}

} // namespace

TEST(VxColorOffsetVectorTest, GivesTheLumaAndChromaOrTheValueAndHueVector)
{
    float offset[3];
    const float white[3] = { 1, 1, 1 };
    // White must give a factor of 1 and no shift, the vector that leaves a colour alone in
    // YuvOffset.
    VxColorOffsetVector(white, 0, offset);
    EXPECT_NEAR(offset[0], 1.0f, 1e-6f);
    EXPECT_NEAR(offset[1], 0.0f, 1e-5f);
    EXPECT_NEAR(offset[2], 0.0f, 1e-5f);
    const float red[3] = { 1, 0, 0 };
    // Red has value 1, saturation 1 and hue 0, hence the vector (1, 0) behind the value.
    VxColorOffsetVector(red, 1, offset);
    EXPECT_FLOAT_EQ(offset[0], 1.0f);
    EXPECT_NEAR(offset[1], 1.0f, 1e-6f);
    EXPECT_NEAR(offset[2], 0.0f, 1e-6f);
    // A blue-magenta, hue 270: (g - b) / delta keeps its sign in the remainder only for red tops.
    const float violet[3] = { 0.5f, 0, 1 };
    VxColorOffsetVector(violet, 1, offset);
    EXPECT_NEAR(offset[1], std::cos(270 * 3.1415927f / 180), 1e-5f);
    EXPECT_NEAR(offset[2], -1.0f, 1e-5f);
    // Black has a highest channel of 0, which would divide by zero in the saturation if it were
    // not caught.
    const float black[3] = { 0, 0, 0 };
    VxColorOffsetVector(black, 1, offset);
    EXPECT_EQ(offset[0], 0.0f);
    EXPECT_EQ(offset[1], 0.0f);
}

TEST_F(CVxColorOffsetTest, ShiftsStraightColoursInEitherSpaceOnEitherOutput)
{
    const SCpuImage picture = ColorTestPicture();
    // Both spaces meet both kinds of output. The last colour has alpha 0.5, which neither
    // reference function looks at, so an effect that weighted its offset by that alpha would
    // differ.
    const struct {
        RgbaF color;
        std::uint32_t space;
        bool halfFloat;
    } cases[] = {
        { { 1.0f, 0.8f, 0.6f, 1 }, 0, false },
        { { 0.4f, 0.7f, 0.9f, 1 }, 1, false },
        { { 1.0f, 0.3f, 0.3f, 1 }, 1, true },
        { { 0.9f, 0.9f, 0.5f, 0.5f }, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "space " << c.space << " half " << c.halfFloat);
        const SCpuImage rendered = Render("color offset", picture, [&](IVxEffectSettings& settings) {
            settings.SetColorParam(100, c.color.data());
            settings.SetMenuParam(200, c.space);
        }, c.halfFloat);
        float offset[3];
        // The vector comes from the function under test in VxColorOffsetVectorTest. This test
        // therefore checks how the effect applies it, and an error in the vector itself would have
        // to be caught there.
        VxColorOffsetVector(c.color.data(), c.space, offset);
        SCpuImage expected = MapStraight(picture, [&](const RgbaF& straight) {
            return c.space ? HsvOffset(straight, offset) : YuvOffset(straight, offset);
        });
        // An 8-bit target can only store 0..1, so the reference is cut to that range; a half-float
        // one is compared with its overshoots intact.
        if (!c.halfFloat) {
            for (RgbaF& pixel : expected.pixels) {
                for (float& channel : pixel)
                    channel = std::clamp(channel, 0.0f, 1.0f);
            }
        }
        EXPECT_TRUE(ImagesNear(rendered, expected, 2.5f / 255));
        // The transparent pixel stays clean.
        const RgbaF& clear = rendered.at(15, 7);
        for (const float channel : clear)
            EXPECT_EQ(channel, 0.0f);
    }
}

// White yields the neutral vector { 1, 0, 0 } in either space, so only the rounding of the
// conversion there and back remains for the tolerance to absorb.
TEST_F(CVxColorOffsetTest, WhiteLeavesThePictureAsItWasInBothSpaces)
{
    const SCpuImage picture = ColorTestPicture();
    const RgbaF white { 1, 1, 1, 1 };
    for (std::uint32_t space : { 0u, 1u }) {
        const SCpuImage rendered = Render("color offset", picture, [&](IVxEffectSettings& settings) {
            settings.SetColorParam(100, white.data());
            settings.SetMenuParam(200, space);
        });
        EXPECT_TRUE(ImagesNear(rendered, picture, 2.0f / 255)) << space;
    }
}
