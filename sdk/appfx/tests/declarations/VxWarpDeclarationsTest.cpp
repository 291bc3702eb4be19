/*
 * Lists the parameters expected of the warp effects and checks them in a single test. Each
 * constant table describes one effect, row by row, with a name, an id and a text for type, default
 * and range; menu rows also carry the items and the default item. kWarpEffects joins every effect
 * name to its table, and the test walks that list and passes each entry to
 * VxExpectAppFxDeclarations. A table that is not entered in the list is therefore not checked.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kCameraDistortionExpected[] = {
    { "Intensity", 100, "float 0.5 [0, 1]" },
    { "Wrap Mode", 200, "string \"mirror\"" },
    { "Center X", 300, "float 0 [-1, 1]" },
    { "Center Y", 400, "float 0 [-1, 1]" },
    { "K1 X", 500, "float 1 [-1, 1]" },
    { "K2 X", 600, "float 1 [-1, 1]" },
    { "K3 X", 700, "float 1 [-1, 1]" },
    { "K1 Y", 800, "float 1 [-1, 1]" },
    { "K2 Y", 900, "float 1 [-1, 1]" },
    { "K3 Y", 1000, "float 1 [-1, 1]" },
};

// Both sizes default to their own upper bound, 3840 and 2160, so larger values are out of range.
// They are float rows although the numbers are whole, and the text has to begin with float, not
// int.
const SVxExpectedAppFxParam kDistortionCorrectionExpected[] = {
    { "Camera Matrix", 100, "string" },
    { "New Camera Matrix", 200, "string" },
    { "Distort Coeff", 300, "string" },
    { "Orignal Width", 400, "float 3840 [0, 3840]" },
    { "Orignal Height", 500, "float 2160 [0, 2160]" },
};

// Wrap Mode is a plain string here, with the lower-case default mirror, as it is in Camera
// Distortion. Displace has a menu of the same name whose item is written Mirror. Type and letter
// case differ from effect to effect, so the rows must not be made alike.
const SVxExpectedAppFxParam kOpticalCompensationExpected[] = {
    { "FOV", 100, "float 45 [0, 180]" },
    { "Invert", 200, "bool false" },
    { "X", 300, "string \"x\"" },
    { "Wrap Mode", 400, "string \"mirror\"" },
    { "Enable Axis X", 500, "bool true" },
    { "Enable Axis Y", 600, "bool true" },
    { "Center X", 700, "float 0 [-1, 1]" },
    { "Center Y", 800, "float 0 [-1, 1]" },
    { "Compensation Mode", 900, "string \"default\"" },
};

// Wrap Mode defaults to repeat here, where Camera Distortion and Optical Compensation expect
// mirror and Chromatic Aberration expects clamp.
const SVxExpectedAppFxParam kDistortionExpected[] = {
    { "Curve", 100, "string \"(0,0),(0,0),(0.118,0.118),(0.5,0),(0.382,0.118),(0.618,-0.118)(1,0),(0.882,-0.118),(1,0)\"" },
    { "Is Vertical", 200, "bool false" },
    { "Intensity", 300, "float 1 [-100, 100]" },
    { "Wrap Mode", 400, "string \"repeat\"" },
};

// Both scales have a range that is symmetric about zero, so negative values are allowed and 0 lies
// inside it.
const SVxExpectedAppFxParam kDisplaceExpected[] = {
    { "Tex File Path", 100, "string" },
    { "Grayscale Preprocess", 200, "bool false" },
    { "Horizontal Scale", 300, "float 10 [-1000, 1000]" },
    { "Vertical Scale", 400, "float 10 [-1000, 1000]" },
    { "Wrap Mode", 500, "menu", "Clamp|Repeat|Mirror", "Mirror" },
};

// The long number is 0.05 after rounding to a 32-bit float and printing with the digits of a
// double. The text 0.05 would not be the same string. The second component needs no such care,
// because 0 is exact in both types.
const SVxExpectedAppFxParam kTextureWarpExpected[] = {
    { "Tex File Path", 100, "string" },
    { "Shift Vector By Luma", 200, "pos2D (0.05000000074505806, 0)" },
};

// Each shift is present twice: as one pos2D for R, G and B under ids 100 to 300, and as separate X
// and Y floats under 900 to 1400. Wrap Mode has id 550, so ids are not all multiples of 100.
const SVxExpectedAppFxParam kChromaticAberrationExpected[] = {
    { "R Shift Vector", 100, "pos2D (0, 0)" },
    { "G Shift Vector", 200, "pos2D (0, 0)" },
    { "B Shift Vector", 300, "pos2D (0, 0)" },
    { "Blending Mode", 400, "string" },
    { "Variation Mode", 500, "string" },
    { "Wrap Mode", 550, "string \"clamp\"" },
    { "Blur Radius", 600, "float 0 [0, 100]" },
    { "Grayscale", 700, "bool false" },
    { "Use Separated Vector", 800, "bool false" },
    { "R Shift X", 900, "float 0 [-1, 1]" },
    { "R Shift Y", 1000, "float 0 [-1, 1]" },
    { "G Shift X", 1100, "float 0 [-1, 1]" },
    { "G Shift Y", 1200, "float 0 [-1, 1]" },
    { "B Shift X", 1300, "float 0 [-1, 1]" },
    { "B Shift Y", 1400, "float 0 [-1, 1]" },
};

const SVxExpectedAppFxParam kGridExpected[] = {
    { "Amplitude", 100, "float 1 [0, 3]" },
    { "Mode", 200, "menu", "Grid|Line|Point", "Grid" },
};

// The Wrap Mode items differ from those of Displace in wording and order: Repeat is index 2 here
// and index 1 there, so an index cannot be carried from one effect to the other. Both Z distances
// have a floor of 0.01, which keeps zero out of range.
const SVxExpectedAppFxParam kKaleidoExpected[] = {
    { "Z Dist", 100, "float 1 [0.01, 1000]" },
    { "Z Dist Inside", 900, "float 1 [0.01, 1000]" },
    { "Center X", 200, "float 0 [-5000, 5000]" },
    { "Center Y", 300, "float 0 [-5000, 5000]" },
    { "Rotation Inside", 500, "float 0 [-360, 360]" },
    { "Shift Inside X", 600, "float 0 [-5000, 5000]" },
    { "Shift Inside Y", 700, "float 0 [-5000, 5000]" },
    { "Wrap Mode", 800, "menu", "Clamp To Edge|Mirrored Repeat|Repeat", "Clamp To Edge" },
    { "Rotation", 400, "float 0 [-360, 360]" },
};

// Close to Kaleido, but the ids do not line up: Z Dist is 200 here and 100 there, and 900 is
// Rotation Kaleido here but Z Dist Inside there. Slices is a float row, so its range [2, 24] does
// not by itself limit it to whole numbers.
const SVxExpectedAppFxParam kKaleidoRadialExpected[] = {
    { "Slices", 100, "float 6 [2, 24]" },
    { "Z Dist", 200, "float 1 [0.01, 1000]" },
    { "Center X", 300, "float 0 [-5000, 5000]" },
    { "Center Y", 400, "float 0 [-5000, 5000]" },
    { "Rotation Inside", 500, "float 0 [-360, 360]" },
    { "Rotation Kaleido", 900, "float 0 [-360, 360]" },
    { "Shift Inside X", 600, "float 0 [-5000, 5000]" },
    { "Shift Inside Y", 700, "float 0 [-5000, 5000]" },
    { "Wrap Mode", 800, "menu", "Clamp To Edge|Mirrored Repeat|Repeat", "Clamp To Edge" },
};

const SVxExpectedAppFxParam kLiquefactionExpected[] = {
    { "Point X", 100, "float 0.5 [0, 10000]" },
    { "Point Y", 200, "float 0.5 [0, 10000]" },
    { "Radius", 300, "float 0.25 [0, 10000]" },
    { "Type", 400, "string" },
};

// Angle takes both signs, while the Angle of Signal Generator starts at 0 and defaults to 90.
const SVxExpectedAppFxParam kVortexExpected[] = {
    { "Radius", 100, "float 0.5 [0, 1]" },
    { "Angle", 200, "float 0 [-360, 360]" },
};

// Warp Info is an object, so the type name is its whole expected text.
const SVxExpectedAppFxParam kMeshWarpExpected[] = {
    { "Warp Info", 100, "object" },
    { "Antialiasing", 200, "bool false" },
};

const SVxExpectedAppFxParam kNoiseWaveExpected[] = {
    { "Wave Length", 100, "float 0.05 [0, 0.5]" },
    { "Wave Amplify", 200, "float 0.01 [0, 0.1]" },
    { "Noise Magnitude", 300, "float 0.01 [0, 0.5]" },
    { "Wave Frequency", 400, "float 1 [0, 50]" },
};

// A single row still gives a valid begin and end pair, one element apart, so the table needs no
// special case in kWarpEffects.
const SVxExpectedAppFxParam kWaterRippleExpected[] = {
    { "Pattern Path", 100, "string" },
};

const SVxExpectedAppFxParam kVRRotationExpected[] = {
    { "Angle X", 100, "float 0 [-3600000, 3600000]" },
    { "Angle Y", 200, "float 0 [-3600000, 3600000]" },
};

// The bounds are written out as 1000000. A formatter that changed to exponent form, such as 1e+06,
// would give a different text. The four sizes have a floor of 0.01, so zero is excluded, while the
// centre and the phase may be negative.
const SVxExpectedAppFxParam kMotionTileExpected[] = {
    { "Center X", 100, "float 0 [-1000000, 1000000]" },
    { "Center Y", 200, "float 0 [-1000000, 1000000]" },
    { "Tile Width", 300, "float 100 [0.01, 1000000]" },
    { "Tile Height", 400, "float 100 [0.01, 1000000]" },
    { "Output Width", 500, "float 100 [0.01, 1000000]" },
    { "Output Height", 600, "float 100 [0.01, 1000000]" },
    { "Mirror Edges", 700, "bool false" },
    { "Phase", 800, "float 0 [-1000000, 1000000]" },
    { "Horizontal Phase Shift", 900, "bool false" },
};

// The menu has the items NDC|Timeline with the first as default. A Period of 0 lies within the
// range, so the declaration alone does not rule it out.
const SVxExpectedAppFxParam kSignalGeneratorExpected[] = {
    { "Start Time", 100, "float 0 [0, 1000000]" },
    { "Period", 200, "float 0.5 [0, 1000000]" },
    { "Amplitude", 300, "float 0.025 [0, 1000000]" },
    { "Amplitude Thresh", 400, "float 0 [0, 1000000]" },
    { "Repeat", 500, "bool true" },
    { "Angle", 600, "float 90 [0, 360]" },
    { "Coordinate System Type", 700, "menu", "NDC|Timeline", "NDC" },
};
// clang-format on

const SVxExpectedAppFxEffect kWarpEffects[] = {
    { "Camera Distortion", true, false, {},
        { std::begin(kCameraDistortionExpected), std::end(kCameraDistortionExpected) } },
    { "Distortion Correction", true, false, {},
        { std::begin(kDistortionCorrectionExpected), std::end(kDistortionCorrectionExpected) } },
    { "Optical Compensation", true, false, {},
        { std::begin(kOpticalCompensationExpected), std::end(kOpticalCompensationExpected) } },
    { "Distortion", true, false, {}, { std::begin(kDistortionExpected), std::end(kDistortionExpected) } },
    { "Displace", true, false, {}, { std::begin(kDisplaceExpected), std::end(kDisplaceExpected) } },
    { "Texture Warp", true, false, {}, { std::begin(kTextureWarpExpected), std::end(kTextureWarpExpected) } },
    { "Chromatic Aberration", true, false, {},
        { std::begin(kChromaticAberrationExpected), std::end(kChromaticAberrationExpected) } },
    { "Grid", true, false, {}, { std::begin(kGridExpected), std::end(kGridExpected) } },
    { "Kaleido", true, false, {}, { std::begin(kKaleidoExpected), std::end(kKaleidoExpected) } },
    { "Kaleido Radial", true, false, {}, { std::begin(kKaleidoRadialExpected), std::end(kKaleidoRadialExpected) } },
    { "Liquefaction", true, false, {}, { std::begin(kLiquefactionExpected), std::end(kLiquefactionExpected) } },
    { "Vortex", true, false, {}, { std::begin(kVortexExpected), std::end(kVortexExpected) } },
    { "Mesh Warp", true, false, {}, { std::begin(kMeshWarpExpected), std::end(kMeshWarpExpected) } },
    { "Noise Wave", true, false, {}, { std::begin(kNoiseWaveExpected), std::end(kNoiseWaveExpected) } },
    { "Water Ripple", true, false, {}, { std::begin(kWaterRippleExpected), std::end(kWaterRippleExpected) } },
    { "VR Rotation", true, false, {}, { std::begin(kVRRotationExpected), std::end(kVRRotationExpected) } },
    { "Motion Tile", true, false, {}, { std::begin(kMotionTileExpected), std::end(kMotionTileExpected) } },
    { "Signal Generator", true, false, {},
        { std::begin(kSignalGeneratorExpected), std::end(kSignalGeneratorExpected) } },
};

// The loop makes one call per effect and checks nothing itself. A new effect is covered once it
// has an entry in kWarpEffects, without any change to this test.
TEST(VxWarpDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kWarpEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
