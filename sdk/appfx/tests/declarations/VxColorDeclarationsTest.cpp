/*
 * Spells out the parameters the colour effects should publish and checks each table against the
 * descriptor from the video registry. None of the effects is a transition or has presets. The CC
 * Basic table repeats the same twelve rows for Master, Shadows, Midtones and Highlights, from
 * Saturation to Offset Blue. Its ids rise by 100 from 100 to 5000 except for one jump, from
 * Shadows Gain Green at 1900 to Shadows Gain Blue at 2200, and Is Process Other Tones stands apart
 * at 6000. That makes 49 rows, so 59 parameters with the common ones.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kCCBasicExpected[] = {
    { "Is Process Other Tones", 6000, "bool false" },
    { "Master Saturation", 100, "float 1 [0, 10]" },
    { "Master Contrast", 200, "float 1 [0, 10]" },
    { "Master Balance Hue", 300, "float 0 [0, 360]" },
    { "Master Balance Strength", 400, "float 0 [0, 10]" },
    { "Master Gain Master", 500, "float 1 [0, 10]" },
    { "Master Gain Red", 600, "float 1 [0, 10]" },
    { "Master Gain Green", 700, "float 1 [0, 10]" },
    { "Master Gain Blue", 800, "float 1 [0, 10]" },
    { "Master Offset Master", 900, "float 0 [-10, 10]" },
    { "Master Offset Red", 1000, "float 0 [-10, 10]" },
    { "Master Offset Green", 1100, "float 0 [-10, 10]" },
    { "Master Offset Blue", 1200, "float 0 [-10, 10]" },
    { "Shadows Saturation", 1300, "float 1 [0, 10]" },
    { "Shadows Contrast", 1400, "float 1 [0, 10]" },
    { "Shadows Balance Hue", 1500, "float 0 [0, 360]" },
    { "Shadows Balance Strength", 1600, "float 0 [0, 10]" },
    { "Shadows Gain Master", 1700, "float 1 [0, 10]" },
    { "Shadows Gain Red", 1800, "float 1 [0, 10]" },
    { "Shadows Gain Green", 1900, "float 1 [0, 10]" },
    { "Shadows Gain Blue", 2200, "float 1 [0, 10]" },
    { "Shadows Offset Master", 2300, "float 0 [-10, 10]" },
    { "Shadows Offset Red", 2400, "float 0 [-10, 10]" },
    { "Shadows Offset Green", 2500, "float 0 [-10, 10]" },
    { "Shadows Offset Blue", 2600, "float 0 [-10, 10]" },
    { "Midtones Saturation", 2700, "float 1 [0, 10]" },
    { "Midtones Contrast", 2800, "float 1 [0, 10]" },
    { "Midtones Balance Hue", 2900, "float 0 [0, 360]" },
    { "Midtones Balance Strength", 3000, "float 0 [0, 10]" },
    { "Midtones Gain Master", 3100, "float 1 [0, 10]" },
    { "Midtones Gain Red", 3200, "float 1 [0, 10]" },
    { "Midtones Gain Green", 3300, "float 1 [0, 10]" },
    { "Midtones Gain Blue", 3400, "float 1 [0, 10]" },
    { "Midtones Offset Master", 3500, "float 0 [-10, 10]" },
    { "Midtones Offset Red", 3600, "float 0 [-10, 10]" },
    { "Midtones Offset Green", 3700, "float 0 [-10, 10]" },
    { "Midtones Offset Blue", 3800, "float 0 [-10, 10]" },
    { "Highlights Saturation", 3900, "float 1 [0, 10]" },
    { "Highlights Contrast", 4000, "float 1 [0, 10]" },
    { "Highlights Balance Hue", 4100, "float 0 [0, 360]" },
    { "Highlights Balance Strength", 4200, "float 0 [0, 10]" },
    { "Highlights Gain Master", 4300, "float 1 [0, 10]" },
    { "Highlights Gain Red", 4400, "float 1 [0, 10]" },
    { "Highlights Gain Green", 4500, "float 1 [0, 10]" },
    { "Highlights Gain Blue", 4600, "float 1 [0, 10]" },
    { "Highlights Offset Master", 4700, "float 0 [-10, 10]" },
    { "Highlights Offset Red", 4800, "float 0 [-10, 10]" },
    { "Highlights Offset Green", 4900, "float 0 [-10, 10]" },
    { "Highlights Offset Blue", 5000, "float 0 [-10, 10]" },
};

// Brightness has id 500 although it comes first, and no row names 300 or 400. The lookup goes by
// name, so the order here has no effect on the result.
const SVxExpectedAppFxParam kColorPropertyExpected[] = {
    { "Brightness", 500, "float 1 [0, 10]" },
    { "Saturation", 100, "float 1 [0, 10]" },
    { "Contrast", 200, "float 1 [0, 10]" },
};

// Brightness, Contrast and Saturation also occur in Color Property, but there they start at 1 in
// [0, 10] and here at 0 in [-1, 1], under other ids. Blackpoint is the one float with the wider
// range of -10 to 10.
const SVxExpectedAppFxParam kBasicImageAdjustExpected[] = {
    { "Exposure", 100, "float 0 [-1, 1]" },
    { "Highlight", 200, "float 0 [-1, 1]" },
    { "Shadow", 300, "float 0 [-1, 1]" },
    { "Brightness", 400, "float 0 [-1, 1]" },
    { "Contrast", 500, "float 0 [-1, 1]" },
    { "Blackpoint", 600, "float 0 [-10, 10]" },
    { "Saturation", 700, "float 0 [-1, 1]" },
    { "Vibrance", 800, "float 0 [-1, 1]" },
    { "Video Mode", 900, "bool false" },
};

// The colour's four numbers are compared in order, the last one being 0 here and 1 in Vignette.
// Offset Space has to be found as a menu as well as a parameter, whereas Color must have no menu
// definition.
const SVxExpectedAppFxParam kColorOffsetExpected[] = {
    { "Color", 100, "colour (0, 0, 0, 0)" },
    { "Offset Space", 200, "menu", "YUV|HSV", "YUV" },
};

// Tint is the name of both the effect and one of its parameters. They don't clash, since a
// parameter is looked up only within its own descriptor.
const SVxExpectedAppFxParam kTintExpected[] = {
    { "Temperature", 100, "float 0 [-1, 1]" },
    { "Tint", 200, "float 0 [-1, 1]" },
};

// The word string with nothing after it expects an empty default text; a default would follow it
// in quotes.
const SVxExpectedAppFxParam kLutExpected[] = {
    { "Data File Path", 100, "string" },
    { "Intensity", 200, "float 1 [0, 4]" },
};

// Color and its four channels are separate parameters with their own ids, 100 and 400 to 700.
// VxDeclaredInstanceTest relies on this when it sets Color R to 0.5 and expects 0.5 under id 400
// and still 0 under 500.
const SVxExpectedAppFxParam kFillColorExpected[] = {
    { "Color", 100, "colour (0, 0, 0, 0)" },
    { "Color R", 400, "float 0 [0, 1]" },
    { "Color G", 500, "float 0 [0, 1]" },
    { "Color B", 600, "float 0 [0, 1]" },
    { "Color A", 700, "float 0 [0, 1]" },
    { "Fill Luma", 200, "bool false" },
    { "Ignore Texture", 300, "bool false" },
    { "Inverse", 800, "bool false" },
};

// The ids go up in tens here, from 100 to 130. The two alpha limits share the range [0, 1] but
// start at opposite ends, the minimum at 0 and the maximum at 1.
const SVxExpectedAppFxParam kVignetteExpected[] = {
    { "Degree", 100, "float 0 [0, 1]" },
    { "Color", 110, "colour (0, 0, 0, 1)" },
    { "Min Alpha", 120, "float 0 [0, 1]" },
    { "Max Alpha", 130, "float 1 [0, 1]" },
};

// For the object rows only the type is compared, as the notation has no default for them. Type is
// a plain string in spite of its name, so the descriptor must not have a menu for it.
const SVxExpectedAppFxParam kHdrExpected[] = {
    { "Type", 100, "string" },
    { "Luminance", 200, "float 1000 [0, 10000]" },
    { "Matrix In", 300, "object" },
    { "Matrix Out", 400, "object" },
};

// Inverse has id 400 here and 800 in Fill Color, with the same definition.
const SVxExpectedAppFxParam kMidTonesExpected[] = {
    { "Color Tolerance", 100, "float 0 [0, 1]" },
    { "Gray Min", 200, "float 0 [0, 1]" },
    { "Gray Max", 300, "float 0 [0, 1]" },
    { "Inverse", 400, "bool false" },
};
// clang-format on

const SVxExpectedAppFxEffect kColorEffects[] = {
    { "CC Basic", true, false, {}, { std::begin(kCCBasicExpected), std::end(kCCBasicExpected) } },
    { "Color Property", true, false, {}, { std::begin(kColorPropertyExpected), std::end(kColorPropertyExpected) } },
    { "BasicImageAdjust", true, false, {},
        { std::begin(kBasicImageAdjustExpected), std::end(kBasicImageAdjustExpected) } },
    { "Color Offset", true, false, {}, { std::begin(kColorOffsetExpected), std::end(kColorOffsetExpected) } },
    { "Tint", true, false, {}, { std::begin(kTintExpected), std::end(kTintExpected) } },
    { "Lut", true, false, {}, { std::begin(kLutExpected), std::end(kLutExpected) } },
    { "Fill Color", true, false, {}, { std::begin(kFillColorExpected), std::end(kFillColorExpected) } },
    { "Vignette", true, false, {}, { std::begin(kVignetteExpected), std::end(kVignetteExpected) } },
    { "Hdr", true, false, {}, { std::begin(kHdrExpected), std::end(kHdrExpected) } },
    { "Mid Tones", true, false, {}, { std::begin(kMidTonesExpected), std::end(kMidTonesExpected) } },
};

// A pass means that names, ids, types, defaults and limits agree with the tables and that nothing
// else is published; whether a value set by name arrives at its id is left to
// VxDeclaredInstanceTest.
TEST(VxColorDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    // An effect that can't be created fails its own call only, and the loop goes on to the next.
    for (const SVxExpectedAppFxEffect& effect : kColorEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
