#include "VxGlyphFillGeometry.h"

#include "CQelTexture.h"
#include "GlyphMaskTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult Near(const CVxPointF& got, float x, float y)
{
    if (std::fabs(got.x - x) <= 1e-3f && std::fabs(got.y - y) <= 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << x << ", " << y << ")";
}

// A 40 x 20 box at (10, 100): the gradient runs through its centre (30, 110) from edge to edge.
TEST(VxGlyphFillGeometryTest, GradientsCrossTheBoxThroughItsCentreAlongTheirAngle)
{
    const CVxRectF box { 10, 100, 40, 20 };
    const float steep = 10 / std::tan(60 * 3.14159265f / 180);
    const struct {
        float angle;
        CVxPointF start;
        CVxPointF end;
    } cases[] = {
        { 0, { 10, 110 }, { 50, 110 } },
        { 90, { 30, 120 }, { 30, 100 } },
        // The same line, the ends swapped.
        { 270, { 30, 100 }, { 30, 120 } },
        { -90, { 30, 100 }, { 30, 120 } },
        { 180, { 50, 110 }, { 10, 110 } },
        { 450, { 30, 120 }, { 30, 100 } },
        // Beyond the diagonal the line leaves through the top and bottom edges.
        { 60, { 30 - steep, 120 }, { 30 + steep, 100 } },
        // Below it, through the sides.
        { 10, { 10, 110 + 20 * std::tan(10 * 3.14159265f / 180) },
            { 50, 110 - 20 * std::tan(10 * 3.14159265f / 180) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto [start, end] = GradientEndpoints(box, c.angle);
        EXPECT_TRUE(Near(start, c.start.x, c.start.y));
        EXPECT_TRUE(Near(end, c.end.x, c.end.y));
    }
}

TEST(VxGlyphFillGeometryTest, FillsSpanTheLineFromAscentToDescent)
{
    SVxTextGlyphInfo glyph;
    glyph.originX = 5;
    glyph.originY = 80;
    glyph.rect = { 6, 50, 20, 40 };
    glyph.ascent = 32;
    glyph.descent = 8;
    const CVxRectF box = GradientFillBox(glyph, 0);
    EXPECT_FLOAT_EQ(box.x, 6);
    EXPECT_FLOAT_EQ(box.y, 48);
    EXPECT_FLOAT_EQ(box.width, 20);
    EXPECT_FLOAT_EQ(box.height, 40);
    const CVxRectF grown = GradientFillBox(glyph, 2);
    EXPECT_FLOAT_EQ(grown.x, 4);
    EXPECT_FLOAT_EQ(grown.height, 44);
    glyph.isDecoration = true;
    EXPECT_FLOAT_EQ(GradientFillBox(glyph, 0).y, 50);
}

class ImageFillRectTest : public GlyphMaskTest { };

// The image keeps its aspect ratio over the line's height, or the glyph's where it reaches beyond.
TEST_F(ImageFillRectTest, TheImageSpansTheLineFromTheGlyphsLeftEdge)
{
    const auto image = Uploaded(30, 10, [](int, int) { return gray(255); });
    SVxTextGlyphInfo glyph;
    glyph.originY = 80;
    glyph.rect = { 6, 50, 20, 40 };
    glyph.ascent = 32;
    glyph.descent = 8;
    const CVxRectF plain = ImageFillRect(image.get(), glyph, 0);
    EXPECT_FLOAT_EQ(plain.x, 6);
    EXPECT_FLOAT_EQ(plain.y, 48);
    EXPECT_FLOAT_EQ(plain.height, 42);
    EXPECT_FLOAT_EQ(plain.width, 126);
    const CVxRectF margin = ImageFillRect(image.get(), glyph, 1);
    EXPECT_FLOAT_EQ(margin.x, 5);
    EXPECT_FLOAT_EQ(margin.y, 47);
    EXPECT_FLOAT_EQ(margin.height, 44);
    glyph.isDecoration = true;
    const CVxRectF bar = ImageFillRect(image.get(), glyph, 1);
    EXPECT_FLOAT_EQ(bar.y, 90 - 32 - 1);
    EXPECT_FLOAT_EQ(bar.height, 42);
    EXPECT_TRUE(ImageFillRect(nullptr, glyph, 0).isNull());
}

} // namespace
