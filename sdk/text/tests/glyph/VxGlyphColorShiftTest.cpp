#include "VxGlyphColorShift.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

::testing::AssertionResult Near(const SVxColor& got, const SVxColor& want)
{
    if (std::fabs(got.red - want.red) < 1e-4f && std::fabs(got.green - want.green) < 1e-4f
        && std::fabs(got.blue - want.blue) < 1e-4f && got.alpha == want.alpha)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.red << ", " << got.green << ", " << got.blue << ", " << got.alpha
                                         << ")";
}

TEST(VxGlyphColorShiftTest, ColoursMoveInHueSaturationAndValue)
{
    const SVxHsvDelta toGreen = HsvDifference({ 0, 1, 0, 1 }, { 1, 0, 0, 1 });
    EXPECT_FLOAT_EQ(toGreen.hue, 120);
    EXPECT_FLOAT_EQ(toGreen.saturation, 0);
    EXPECT_FLOAT_EQ(toGreen.value, 0);
    const struct {
        const char* name;
        SVxColor color;
        SVxHsvDelta delta;
        SVxColor shifted;
    } cases[] = {
        { "hue", { 1, 0.5f, 0, 0.5f }, toGreen, { 0, 1, 0.5f, 0.5f } },
        { "round the circle", { 0, 0, 1, 1 }, { 240, 0, 0 }, { 0, 1, 0, 1 } },
        { "backwards", { 1, 0, 0, 1 }, { -120, 0, 0 }, { 0, 0, 1, 1 } },
        { "to grey", { 1, 0.5f, 0, 1 }, { 0, -1, 0 }, { 1, 1, 1, 1 } },
        // A grey has hue 0 and takes the hue it is given.
        { "from grey", { 0.5f, 0.5f, 0.5f, 1 }, { 120, 1, 0 }, { 0, 0.5f, 0, 1 } },
        { "brighter, clamped", { 0.5f, 0.25f, 0, 1 }, { 0, 0, 0.75f }, { 1, 0.625f, 0, 1 } },
        { "black has no saturation", { 0, 0, 0, 1 }, { 0, 0.5f, 0.5f }, { 0.5f, 0.25f, 0.25f, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(ShiftColorHsv(c.color, c.delta), c.shifted)) << c.name;
}

TEST(VxGlyphColorShiftTest, OnlyColoursThatAreNotFixedMove)
{
    SVxTextLayer layer;
    layer.color = { 1, 0, 0, 1 };
    layer.gradientStops = { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 1 }, 1 } };
    layer.secondaryColor = { 1, 0, 0, 1 };
    const SVxHsvDelta delta { 120, 0, 0 };
    SVxTextLayer fixed = layer;
    ShiftLayerColors(fixed, delta);
    EXPECT_TRUE(Near(fixed.color, { 1, 0, 0, 1 }));
    EXPECT_TRUE(Near(fixed.secondaryColor, { 1, 0, 0, 1 }));
    layer.fixedColor = false;
    ShiftLayerColors(layer, delta);
    EXPECT_TRUE(Near(layer.color, { 0, 1, 0, 1 }));
    EXPECT_TRUE(Near(layer.gradientStops[1].color, { 1, 0, 0, 1 }));
    EXPECT_TRUE(Near(layer.secondaryColor, { 1, 0, 0, 1 }));
}

TEST(VxGlyphColorShiftTest, OverridesByGlyphThenByCaption)
{
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
    SVxTextLayer body;
    SVxTextLayer outline;
    outline.useSecondaryColor = true;
    SVxGlyphColorOverrides overrides;
    overrides.textColor = { 1, 0, 0, 1 };
    overrides.secondaryColor = { 0, 1, 0, 1 };
    const SVxGlyphKey key { 0, 1 };
    EXPECT_FALSE(FindGlyphColorOverride(key, nullptr, *layers, body));
    EXPECT_FALSE(FindGlyphColorOverride(key, &overrides, *layers, body));
    overrides.hasTextColor = true;
    EXPECT_EQ(FindGlyphColorOverride(key, &overrides, *layers, body), &overrides.textColor);
    EXPECT_FALSE(FindGlyphColorOverride(key, &overrides, *layers, outline));
    overrides.secondaryColors[key] = { 0, 0, 1, 1 };
    EXPECT_EQ(FindGlyphColorOverride(key, &overrides, *layers, outline), &overrides.secondaryColors[key]);
    EXPECT_FALSE(FindGlyphColorOverride({ 0, 2 }, &overrides, *layers, outline));
    // A look made from the caption's plain style takes the caption's colours.
    CVxRefPtr<CVxTextLayerDesc> derived(new CVxTextLayerDesc(1));
    EXPECT_EQ(FindGlyphColorOverride({ 0, 2 }, &overrides, *derived, outline), &overrides.secondaryColor);
}

// With adjustColor the layer follows the glyph's colour by its difference from the design's base
// colour, once that difference is at least 0.1 somewhere.
TEST(VxGlyphColorShiftTest, ALookThatAdjustsItsColourShiftsItsLayers)
{
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
    layers->setBaseColor({ 1, 0, 0, 1 });
    SVxTextLayer layer;
    layer.fixedColor = false;
    layer.color = { 1, 0.5f, 0, 1 };
    SVxGlyphColorOverrides overrides;
    overrides.hasTextColor = true;
    overrides.textColor = { 0, 1, 0, 1 };
    SVxTextLayer shifted;
    EXPECT_FALSE(ShiftedGlyphLayer({ 0, 0 }, &overrides, *layers, layer, shifted));
    layers->setAdjustColor(true);
    ASSERT_TRUE(ShiftedGlyphLayer({ 0, 0 }, &overrides, *layers, layer, shifted));
    EXPECT_TRUE(Near(shifted.color, { 0, 1, 0.5f, 1 }));
    overrides.textColor = { 0.95f, 0, 0, 1 };
    EXPECT_FALSE(ShiftedGlyphLayer({ 0, 0 }, &overrides, *layers, layer, shifted));
    EXPECT_FALSE(ShiftedGlyphLayer({ 0, 0 }, nullptr, *layers, layer, shifted));
}

} // namespace
