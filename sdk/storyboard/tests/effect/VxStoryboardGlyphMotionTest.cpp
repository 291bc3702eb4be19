// The arithmetic of glyph-following tracks: which glyph a caption's animation is at, where an item
// goes on it, and which CAF frame a glyph shows.
#include "VxStoryboardGlyphMotion.h"

#include <gtest/gtest.h>

namespace {

// The index and fraction are compared only for placed rows, so the zeros in the other rows claim
// nothing.
struct STimeCase {
    const char* name;
    SVxCaptionAnimationTiming timing;
    double time;
    std::int32_t glyphs;
    // Pairs of glyph and milliseconds: "0,100,1,300" starts glyph 0 at 100 and glyph 1 at 300, so
    // time 200 is halfway through glyph 0. Empty leaves the timing in charge.
    const char* remap;
    bool placed;
    std::int32_t index;
    double fraction;
};

CVxPointF mapped(const CVxTransform& transform, float x, float y)
{
    return transform.map(CVxPointF { x, y });
}

} // namespace

// Five glyphs over 2000 ms take 400 ms each, so 1700 is 4.25: glyph 4, a quarter through. Two
// extra steps give 1400 / 7 = 200 ms each, one of them before the text, so time 100 is 0.5 - 1 =
// -0.5: glyph -1 at 0.5. The limited row fits 100 * (5 - 1) = 400 ms, or 80 a glyph, and 200 gives
// 2.5. The centre kind halves that to 40 a glyph, and 50 gives 1.25.
TEST(VxStoryboardGlyphMotionTest, TheAnimationsGlyphAndFractionAtATime)
{
    // Kind, duration, step limit, extra steps, role; five glyphs, all counted.
    const STimeCase cases[] = {
        { "first glyph", { 1, 2000, 0, 0, 0 }, 100, 5, "", true, 0, 0.25 },
        { "last glyph", { 1, 2000, 0, 0, 0 }, 1700, 5, "", true, 4, 0.25 },
        { "past the end", { 1, 2000, 0, 0, 0 }, 2000, 5, "", false, 0, 0 },
        { "reverse starts at the last glyph", { 4, 2000, 0, 0, 0 }, 0, 5, "", true, 4, 0 },
        { "half an extra step before the first glyph", { 1, 1400, 0, 2, 0 }, 100, 5, "", true, -1, 0.5 },
        { "a step limit shortens the duration", { 1, 4000, 100, 0, 0 }, 200, 5, "", true, 2, 0.5 },
        { "centre kinds limit half the steps", { 5, 4000, 100, 0, 0 }, 50, 5, "", true, 1, 0.25 },
        { "no duration", { 0, 0, 0, 0, 0 }, 100, 5, "", false, 0, 0 },
        { "the time remap overrides the timing", { 1, 2000, 0, 0, 0 }, 200, 5, "0,100,1,300", true, 0, 0.5 },
        { "reversed time remap", { 4, 2000, 0, 0, 0 }, 200, 5, "0,100,1,300", true, 4, 0.5 },
    };
    for (const STimeCase& c : cases) {
        // Glyph -1 is a valid answer, so the start value lies well below what a row can expect.
        std::int32_t index = -100;
        double fraction = -1;
        const bool placed
            = ComputeGlyphTimeIndex(c.timing, c.time, c.glyphs, c.glyphs, CVxString(c.remap), index, fraction);
        EXPECT_EQ(placed, c.placed) << c.name;
        if (placed && c.placed) {
            EXPECT_EQ(index, c.index) << c.name;
            EXPECT_NEAR(fraction, c.fraction, 1e-9) << c.name;
        }
    }
    std::int32_t index = 0;
    double fraction = 0;
    EXPECT_FALSE(ComputeGlyphTimeIndex({ 1, 2000, 0, 0, 0 }, 100, 0, 0, CVxString(), index, fraction));
}

TEST(VxStoryboardGlyphMotionTest, AnItemGoesOntoItsGlyphByTheMotionMode)
{
    // Two 20-unit glyphs side by side on a line 40 units high; a 10-unit square item.
    const SVxGlyphPlace current { { 0, 40, 20, 0 }, { 0, 40, 100, 0 } };
    const SVxGlyphPlace next { { 20, 40, 40, 0 }, { 0, 40, 100, 0 } };
    // Centred on the origin, so mapping (0, 0) gives the placed item's centre.
    const SVxRectF item { -5, 5, 5, -5 };
    struct SCase {
        const char* name;
        std::int32_t mode;
        std::int32_t horizontal;
        std::int32_t vertical;
        float offset;
        float heightMap;
        float x;
        float y;
        float scale;
    };
    // Height map 0.5 makes the item 0.5 * 40 = 20 high, twice its 10; 0 keeps its size. Offset 0.5
    // lifts the parabola's middle by 20 to 60, while linerUp, halfway through its glyph, has risen
    // only 10. Alignment uses the scaled item: top gives 40 - 20 / 2 = 30.
    const SCase cases[] = {
        // Glyph centres 10 and 30, half way; the item scaled to half the line height.
        { "liner", 1, 1, 5, 0, 0.5f, 20, 40, 2 },
        { "parabola hops over the middle", 3, 1, 5, 0.5f, 0.5f, 20, 60, 2 },
        { "a low parabola is a straight line", 3, 1, 5, 0.2f, 0.5f, 20, 48, 2 },
        { "linerUp rises on its glyph", 2, 1, 5, 0.5f, 0.5f, 10, 50, 2 },
        { "top alignment lowers by half the item", 0, 1, 3, 0, 0.5f, 10, 30, 2 },
        { "bottom alignment raises by half the item", 0, 1, 4, 0, 0, 10, 45, 1 },
        { "left alignment", 0, 0, 5, 0, 0, 5, 40, 1 },
        { "right alignment", 0, 2, 5, 0, 0, 15, 40, 1 },
    };
    for (const SCase& c : cases) {
        SVxStoryboardGlyphMotion motion;
        motion.hasGlyphMotion = true;
        motion.glyphMotionMode = c.mode;
        motion.horAlignToGlyph = c.horizontal;
        motion.vertAlignToGlyph = c.vertical;
        motion.offsetToGlyph = c.offset;
        motion.heightMapToGlyph = c.heightMap;
        const std::optional<CVxTransform> placement = GlyphMotionPlacement(motion, item, current, next, 72, 0.5);
        ASSERT_TRUE(placement) << c.name;
        const CVxPointF centre = mapped(*placement, 0, 0);
        EXPECT_NEAR(centre.x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(centre.y, c.y, 1e-3) << c.name;
        // The difference of two mapped points drops the movement and leaves the scale alone.
        EXPECT_NEAR(mapped(*placement, 5, 0).x - centre.x, 5 * c.scale, 1e-3) << c.name;
    }
    EXPECT_FALSE(GlyphMotionPlacement({}, { 0, 0, 0, 0 }, current, next, 72, 0.5));
}

TEST(VxStoryboardGlyphMotionTest, AGlyphsCafFrameWrapsIntoTheAnimation)
{
    // Six frames a glyph at position 2.5 make 15. In a 10-frame animation that wraps to frame 5,
    // whose middle is 5 * 40 + 20 = 220 ms.
    EXPECT_EQ(GlyphCafFrameNumber(6, 2, 0.5), 15);
    // 25 frames a second: 40 ms a frame, shown from its middle.
    EXPECT_EQ(GlyphCafMicroseconds(15, 10, { 25, 1 }), 220000);
    // Negative numbers wrap from the end: -1 is frame 9, so 9 * 40 + 20 = 380 ms. A plain C++
    // remainder would stay at -1.
    EXPECT_EQ(GlyphCafMicroseconds(-1, 10, { 25, 1 }), 380000);
    EXPECT_FALSE(GlyphCafMicroseconds(3, 0, { 25, 1 }));
    EXPECT_FALSE(GlyphCafMicroseconds(3, 10, { 0, 1 }));
}
