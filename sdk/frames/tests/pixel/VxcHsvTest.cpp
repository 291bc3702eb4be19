/*
 * Checks the conversions between RGB and hue, saturation and value, first against worked colours
 * in both directions and then against each other. Hue is in degrees; the other quantities run from
 * 0 to 1.
 */
#include "VxcHsv.h"

#include <gtest/gtest.h>

namespace {

TEST(VxcHsvTest, RgbToHsv)
{
    // The last case worked: the largest part is 0.8 and the smallest 0.2, so the saturation is 0.6
    // / 0.8 = 0.75 and the hue 60 * (2 + 0.2 / 0.6) = 140.
    struct SCase {
        float r, g, b;
        float hue, saturation, value;
    } cases[] = {
        { 1, 0, 0, 0, 1, 1 },
        { 0, 0, 1, 240, 1, 1 },
        { 1, 0, 0.5f, 330, 1, 1 },
        { 0.5f, 0.5f, 0.5f, 0, 0, 0.5f },
        { 0, 0, 0, 0, 0, 0 },
        { 0.2f, 0.8f, 0.4f, 140, 0.75f, 0.8f },
    };
    for (const SCase& c : cases) {
        float hue = -1, saturation = -1, value = -1;
        VxcRgbToHsv(c.r, c.g, c.b, &hue, &saturation, &value);
        // Near 330 neighbouring floats lie about 3e-5 apart, so hue needs a wider tolerance than
        // the other two.
        EXPECT_NEAR(hue, c.hue, 1e-4) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(saturation, c.saturation, 1e-6);
        EXPECT_NEAR(value, c.value, 1e-6);
    }
}

TEST(VxcHsvTest, HsvToRgbWrapsTheHue)
{
    struct SCase {
        float hue, saturation, value;
        float r, g, b;
    } cases[] = {
        { -60, 1, 1, 1, 0, 1 },
        { 420, 1, 1, 1, 1, 0 },
        { 123, 0, 0.3f, 0.3f, 0.3f, 0.3f },
        { 240, 1, 1, 0, 0, 1 },
        { 360, 1, 1, 1, 0, 0 },
        // Wrapped up to 360 by rounding: still red.
        { -1e-8f, 1, 1, 1, 0, 0 },
    };
    for (const SCase& c : cases) {
        float r = -1, g = -1, b = -1;
        VxcHsvToRgb(c.hue, c.saturation, c.value, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-5) << c.hue;
        EXPECT_NEAR(g, c.g, 1e-5) << c.hue;
        EXPECT_NEAR(b, c.b, 1e-5) << c.hue;
    }
}

TEST(VxcHsvTest, RoundTrips)
{
    // Multiples of 0.25 are exact in binary, so the loops do reach 1.
    for (float r = 0; r <= 1; r += 0.25f) {
        for (float g = 0; g <= 1; g += 0.25f) {
            for (float b = 0; b <= 1; b += 0.25f) {
                float h, s, v, r2, g2, b2;
                VxcRgbToHsv(r, g, b, &h, &s, &v);
                VxcHsvToRgb(h, s, v, &r2, &g2, &b2);
                EXPECT_NEAR(r2, r, 1e-5);
                EXPECT_NEAR(g2, g, 1e-5);
                EXPECT_NEAR(b2, b, 1e-5);
            }
        }
    }
}

} // namespace
