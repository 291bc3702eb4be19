/*
 * Holds the parameters expected of the stylize effects as constant tables and checks them all in
 * one test. A table row gives a parameter's name, its id and a text with the type, the default if
 * there is one and, for numbers, the range in brackets. A menu row adds the item names split by
 * bars and the default item. A table is reached only through its entry in kStylizeEffects, which
 * pairs the effect name with the begin and end of the table. Horror, Pixel Gap Fill and XY
 * Derivative have empty braces there, since standard C++ has no zero-length array to point to.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kCartoonExpected[] = {
    { "Grayscale", 100, "bool false" },
    { "Stroke Only", 200, "bool false" },
    { "Lut File", 300, "string \":/videoeffect/assets/cartoon.zvlut\"" },
};

// A bare "string" means that no default is given, unlike Cartoon's Lut File, whose text goes on
// with the path in quotes.
const SVxExpectedAppFxParam kEdgeExpected[] = {
    { "Type", 100, "string" },
    { "Strength", 200, "float 0.5 [0, 1]" },
    { "Threshold", 300, "float 0 [0, 1]" },
    { "Width", 400, "float 1 [0, 10]" },
    { "Color", 500, "colour (1, 1, 1, 1)" },
    { "Keep RGB", 600, "bool false" },
    { "Sharp Intensity", 700, "float 0.5 [0, 1]" },
    { "Smooth Edge", 800, "bool false" },
    { "Edge Shining", 900, "bool false" },
};

// Rows need not follow id order: Quantity with id 200 stands before Source Path with id 100, so a
// row's position says nothing about its id.
const SVxExpectedAppFxParam kGlitterExpected[] = {
    { "Quantity", 200, "float 0.5 [0, 1]" },
    { "Source Path", 100, "string" },
    { "Minus Thresh", 300, "float 0.15 [0, 1]" },
    { "Glitter Size", 400, "float 0.5 [0, 1]" },
};

// A menu row spells its default as item text and not as an index: Color is item 0 of
// Color|Gradient, and None is item 0 of None|Glow.
const SVxExpectedAppFxParam kLineColorExpected[] = {
    { "Fill Mode", 100, "menu", "Color|Gradient", "Color" },
    { "Postprocess Type", 500, "menu", "None|Glow", "None" },
    { "Color", 200, "colour (0, 0, 0, 1)" },
    { "Transparent Background", 400, "bool false" },
    { "Gradient Desc", 300, "string" },
};

// The escaped quotes around swipe belong to the expected text of a string default.
const SVxExpectedAppFxParam kLineEffectExpected[] = {
    { "Style", 300, "string \"swipe\"" },
    { "Angle", 100, "float 0 [0, 360]" },
    { "Progress", 200, "float 0 [0, 1]" },
};

// The default of a menu need not be its first item: Mirror is index 2 of Clamp|Repeat|Mirror.
const SVxExpectedAppFxParam kLinePaintingExpected[] = {
    { "Tex File Path", 100, "string" },
    { "Wrap Mode", 200, "menu", "Clamp|Repeat|Mirror", "Mirror" },
    { "Desc File Path", 300, "string" },
    { "Desc String", 400, "string" },
    { "No Desc File Cache", 500, "bool false" },
};

// Shares four names with Line Color, but mostly under other ids: Fill Mode is 400 here and 100
// there, Gradient Desc 500 against 300. An id has a meaning only within its effect, so rows cannot
// be copied between the tables unchanged.
const SVxExpectedAppFxParam kLineRefinerExpected[] = {
    { "Fill Mode", 400, "menu", "Color|Gradient", "Color" },
    { "Width Gain", 100, "float 0 [-1, 1]" },
    { "Color", 200, "colour (0, 0, 0, 1)" },
    { "Transparent Background", 300, "bool false" },
    { "Gradient Desc", 500, "string" },
};

// Line Color defaults to 0 in all four components, unlike the Color of the Line Color and Line
// Refiner effects, whose fourth component is 1.
const SVxExpectedAppFxParam kLineStrokingExpected[] = {
    { "Desc File Path", 100, "string" },
    { "Desc String", 200, "string" },
    { "Line Color", 300, "colour (0, 0, 0, 0)" },
    { "Background Color", 400, "colour (1, 1, 1, 1)" },
    { "Line Width Gain", 500, "float 0 [-1, 1]" },
};

const SVxExpectedAppFxParam kMosaicExpected[] = {
    { "Unit Size", 100, "float 0.05 [0, 1]" },
    { "Align Center", 200, "bool false" },
};

const SVxExpectedAppFxParam kMultiShotsExpected[] = {
    { "Horizontal Shot Count", 100, "int 1 [1, 3]" },
    { "Vertical Shot Count", 200, "int 1 [1, 3]" },
};

const SVxExpectedAppFxParam kNoiseExpected[] = {
    { "Intensity", 100, "float 0.5 [0, 1]" },
    { "Density", 200, "float 0.5 [0, 1]" },
    { "Grayscale", 300, "bool false" },
    { "Tex File Path", 400, "string" },
    { "Tex Intensity", 500, "float 1 [0, 1]" },
    { "Tex Scale", 600, "float 1 [0, 1000]" },
};

// Tex Scale has a floor of 0.001, so zero is out of range, while Noise and Texture Style let their
// Tex Scale go down to 0.
const SVxExpectedAppFxParam kPointNetExpected[] = {
    { "Tex File Path", 100, "string" },
    { "Tex Scale", 200, "float 0.01 [0.001, 1000]" },
    { "Intensity", 300, "float 1 [0, 1]" },
};

// Gray Min and Gray Max both default to 0, so the span between them is empty until one of them is
// set.
const SVxExpectedAppFxParam kPortraitShadowFillExpected[] = {
    { "Color Tolerance", 100, "float 0 [0, 1]" },
    { "Gray Min", 200, "float 0 [0, 1]" },
    { "Gray Max", 300, "float 0 [0, 1]" },
    { "Pattern File Path", 400, "string" },
    { "Color", 500, "colour (1, 1, 1, 0)" },
    { "Translation X", 600, "float 0 [-1, 1]" },
    { "Translation Y", 700, "float 0 [-1, 1]" },
    { "Opacity", 800, "float 1 [0, 1]" },
};

// The upper bound of 1000000000 still fits a signed 32-bit integer, which ends at 2147483647.
const SVxExpectedAppFxParam kStaticFrameExpected[] = {
    { "Start Time", 100, "int 0 [0, 1000000000]" },
    { "Interval", 200, "int 0 [0, 1000000000]" },
    { "Frame Interval", 300, "int 80 [0, 1000000000]" },
    { "Dont Repeat", 400, "bool false" },
};

// Has the same three names as Point Net under permuted ids: Intensity is 100 here and 300 there.
const SVxExpectedAppFxParam kTextureStyleExpected[] = {
    { "Intensity", 100, "float 0.5 [0, 1]" },
    { "Tex File Path", 200, "string" },
    { "Tex Scale", 300, "float 1 [0, 1000]" },
};

// An object row consists of the bare type, with neither default nor range.
const SVxExpectedAppFxParam kVideoEchoExpected[] = {
    { "Echo Frame Count", 100, "int 15 [2, 22]" },
    { "Echo Frame Interval", 200, "int 1 [1, 5]" },
    { "Opacity Array", 300, "object" },
    { "Color Array", 400, "object" },
};
// clang-format on

const SVxExpectedAppFxEffect kStylizeEffects[] = {
    { "Cartoon", true, false, {}, { std::begin(kCartoonExpected), std::end(kCartoonExpected) } },
    { "Edge", true, false, {}, { std::begin(kEdgeExpected), std::end(kEdgeExpected) } },
    { "Glitter", true, false, {}, { std::begin(kGlitterExpected), std::end(kGlitterExpected) } },
    { "Line Color", true, false, {}, { std::begin(kLineColorExpected), std::end(kLineColorExpected) } },
    { "Line Effect", true, false, {}, { std::begin(kLineEffectExpected), std::end(kLineEffectExpected) } },
    { "Line Painting", true, false, {}, { std::begin(kLinePaintingExpected), std::end(kLinePaintingExpected) } },
    { "Line Refiner", true, false, {}, { std::begin(kLineRefinerExpected), std::end(kLineRefinerExpected) } },
    { "Line Stroking", true, false, {}, { std::begin(kLineStrokingExpected), std::end(kLineStrokingExpected) } },
    { "Mosaic", true, false, {}, { std::begin(kMosaicExpected), std::end(kMosaicExpected) } },
    { "Multi Shots", true, false, {}, { std::begin(kMultiShotsExpected), std::end(kMultiShotsExpected) } },
    { "Noise", true, false, {}, { std::begin(kNoiseExpected), std::end(kNoiseExpected) } },
    { "Point Net", true, false, {}, { std::begin(kPointNetExpected), std::end(kPointNetExpected) } },
    { "Portrait Shadow Fill", true, false, {},
        { std::begin(kPortraitShadowFillExpected), std::end(kPortraitShadowFillExpected) } },
    { "Static Frame", true, false, {}, { std::begin(kStaticFrameExpected), std::end(kStaticFrameExpected) } },
    { "Texture Style", true, false, {}, { std::begin(kTextureStyleExpected), std::end(kTextureStyleExpected) } },
    { "Video Echo", true, false, {}, { std::begin(kVideoEchoExpected), std::end(kVideoEchoExpected) } },
    { "Horror", true, false, {}, {} },
    { "Pixel Gap Fill", true, false, {}, {} },
    { "XY Derivative", true, false, {}, {} },
};

// The body has no expectation of its own: the comparing is left to VxExpectAppFxDeclarations,
// which gets one entry at a time. All effects of the list share this test, so one wrong row fails
// it for the whole group.
TEST(VxStylizeDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kStylizeEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
