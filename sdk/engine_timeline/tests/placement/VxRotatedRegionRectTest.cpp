/*
 * Checks VxRotatedRegionRect edge by edge over a table of output geometries, source sizes, regions
 * and turns. The rows cover no turn, half turns with and without a mapped centre, and quarter
 * turns that must also reshape the region, including one with non-square pixels.
 */
#include "VxRotatedRegionRect.h"

#include <gtest/gtest.h>

namespace {

TEST(VxRotatedRegionRectTest, QuarterTurnsReshapeTurnAndStayInside)
{
    const SVxVideoResolution landscape { 1920, 1080, { 1, 1 }, { 1, 1 }, 8 };
    const SVxVideoResolution portrait { 1080, 1920, { 1, 1 }, { 1, 1 }, 8 };
    const SVxVideoResolution squeezed { 960, 1080, { 2, 1 }, { 1, 1 }, 8 };
    const SVxRectF whole { -1.0f, 1.0f, 1.0f, -1.0f };
    // Half the expected short side: the full width 2 divided by 1920 / 1080, times 1080 / 1920, is
    // 0.6328, and half of that is 0.3164. The portrait row uses it for the width instead.
    const float thin = 2.0f * (1080.0f / 1920.0f) * (1080.0f / 1920.0f) / 2.0f;
    const struct {
        const char* name;
        SVxVideoResolution geometry;
        int sourceWidth, sourceHeight;
        SVxRectF region;
        // Counted in quarter turns, so 2 is a half turn.
        int rotation;
        // When true the centre turns with the picture: (0.25, 0.25) becomes (-0.25, -0.25) in the
        // third row. When false the centre isn't turned, and the second row's 0.5 to 1.5 is only
        // shifted back to 0 to 1.
        bool mapCentre;
        SVxRectF expected;
    } cases[] = {
        { "no turn, even outside", landscape, 1080, 1920, { 0.5f, 1.0f, 1.5f, 0.0f }, 0, true,
            { 0.5f, 1.0f, 1.5f, 0.0f } },
        { "half turn moves back inside", landscape, 1920, 1080, { 0.5f, 1.0f, 1.5f, 0.0f }, 2, false,
            { 0.0f, 1.0f, 1.0f, 0.0f } },
        { "half turn maps the centre", landscape, 1920, 1080, { 0.0f, 0.5f, 0.5f, 0.0f }, 2, true,
            { -0.5f, 0.0f, 0.0f, -0.5f } },
        // A wide geometry over a tall source keeps the width: h = w / a * sw / sh.
        { "quarter turn, wide geometry", landscape, 1080, 1920, whole, 1, false, { -1.0f, thin, 1.0f, -thin } },
        { "quarter turn, tall geometry", portrait, 1920, 1080, whole, 3, false, { -thin, 1.0f, thin, -1.0f } },
        // Pixel aspect 2 makes 960 x 1080 as wide as 1920 x 1080.
        { "quarter turn, pixel aspect", squeezed, 1080, 1920, whole, 1, false, { -1.0f, thin, 1.0f, -thin } },
        // Equal aspects keep the size; the centre (0.4, 0.1) turns to (-0.1, 0.4).
        { "three quarters maps (x, y) to (-y, x)", landscape, 1920, 1080, { 0.3f, 0.2f, 0.5f, 0.0f }, 3, true,
            { -0.2f, 0.5f, 0.0f, 0.3f } },
    };
    for (const auto& c : cases) {
        const SVxRectF r
            = VxRotatedRegionRect(c.geometry, c.sourceWidth, c.sourceHeight, c.region, c.rotation, c.mapCentre);
        EXPECT_NEAR(r.left, c.expected.left, 1e-5f) << c.name;
        EXPECT_NEAR(r.top, c.expected.top, 1e-5f) << c.name;
        EXPECT_NEAR(r.right, c.expected.right, 1e-5f) << c.name;
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-5f) << c.name;
    }
}

} // namespace
