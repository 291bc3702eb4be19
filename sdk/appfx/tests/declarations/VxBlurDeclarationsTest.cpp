/*
 * Spells out the parameters the blur, sharpening and noise effects should publish, one row table
 * per effect, and runs them all through one test. kBlurEffects copies each table into the vector
 * that VxExpectAppFxDeclarations reads. All entries are video effects, none is a transition, and
 * their empty preset lists demand that the descriptors have no presets. Rows are looked up by
 * name, so their order is free, but a missing or surplus row upsets the parameter count.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kBoxBlurExpected[] = {
    { "Orientation", 300, "menu", "Default|Vertical|Horizental", "Default" },
    { "Radius", 100, "float 5 [0, 1000]" },
};

// The default sits on the upper limit: "float 64 [0, 64]" is read as default 64, minimum 0,
// maximum 64.
const SVxExpectedAppFxParam kFastBlurExpected[] = {
    { "Radius", 100, "float 64 [0, 64]" },
};

// The row equals Box Blur's Radius, but each descriptor is checked against its own table, so the
// two can change separately.
const SVxExpectedAppFxParam kGaussianBlurExpected[] = {
    { "Radius", 100, "float 5 [0, 1000]" },
};

// Mipmap has id 300 here, 400 in Zoom Blur and 700 in Spiral Blur. An id has meaning only within
// its effect, so rows can't be copied across without checking it.
const SVxExpectedAppFxParam kDirBlurExpected[] = {
    { "Length", 100, "float 15 [0, 1000]" },
    { "Angle", 200, "float 0 [-3600000, 3600000]" },
    { "Mipmap", 300, "bool false" },
};

// The centre runs from -1 to 1, while Spiral Blur gives the same two names a range of -10000 to
// 10000 and other ids.
const SVxExpectedAppFxParam kZoomBlurExpected[] = {
    { "Length", 100, "float 50 [0, 1000]" },
    { "Center X", 200, "float 0 [-1, 1]" },
    { "Center Y", 300, "float 0 [-1, 1]" },
    { "Mipmap", 400, "bool false" },
};

// Eight rows, so with the ten common parameters the descriptor has to list 18. The menu row gives
// no labels, which means that the labels must equal the item names NDC and Timeline.
const SVxExpectedAppFxParam kSpiralBlurExpected[] = {
    { "Center X", 100, "float 0 [-10000, 10000]" },
    { "Center Y", 200, "float 0 [-10000, 10000]" },
    { "Radius", 300, "float 2000 [0, 10000]" },
    { "Angle", 400, "float 10 [-3600000, 3600000]" },
    { "Rotation Angle", 500, "float 0 [-3600000, 3600000]" },
    { "Full Screen", 600, "bool true" },
    { "Mipmap", 700, "bool false" },
    { "Coordinate System Type", 800, "menu", "NDC|Timeline", "NDC" },
};

// Radius is id 200 because Thresh takes 100, unlike in Box, Fast and Gaussian Blur, where Radius
// is 100.
const SVxExpectedAppFxParam kSurfaceBlurExpected[] = {
    { "Thresh", 100, "float 0.1 [0, 1]" },
    { "Radius", 200, "float 1 [0, 20]" },
};

const SVxExpectedAppFxParam kParticleBlurExpected[] = {
    { "Radius", 100, "float 50 [0, 100]" },
    { "Angle", 200, "float 45 [0, 360]" },
};

// Center X goes with id 300 and Center Y with 200, the reverse of Zoom Blur. Both have the same
// range and default, so only the id tells them apart; VxDeclaredInstanceTest also sets Center X
// and expects id 300 to change and 200 to stay.
const SVxExpectedAppFxParam kCarMotionBlurExpected[] = {
    { "Length", 100, "float 40 [0, 1000]" },
    { "Center X", 300, "float 0 [-1, 1]" },
    { "Center Y", 200, "float 0 [-1, 1]" },
};

// A Prev row has the definition of its current counterpart and an id 800 higher: Anchor X 500
// becomes Prev Anchor X 1300, Rotation 1100 becomes 1900. Opacity, 1200, has no such partner.
const SVxExpectedAppFxParam kPixelMotionBlurExpected[] = {
    { "Framerate", 100, "float 25 [1, 999]" },
    { "Shutter Angle", 200, "float 360 [0, 720]" },
    { "Shutter Phase", 300, "float 0 [-360, 360]" },
    { "Ref Image Center", 400, "bool false" },
    { "Anchor X", 500, "float 0 [-100000, 100000]" },
    { "Anchor Y", 600, "float 0 [-100000, 100000]" },
    { "Trans X", 700, "float 0 [-100000, 100000]" },
    { "Trans Y", 800, "float 0 [-100000, 100000]" },
    { "Scale X", 900, "float 1 [-1000, 1000]" },
    { "Scale Y", 1000, "float 1 [-1000, 1000]" },
    { "Rotation", 1100, "float 0 [-3600000, 3600000]" },
    { "Opacity", 1200, "float 1 [0, 1]" },
    { "Prev Anchor X", 1300, "float 0 [-100000, 100000]" },
    { "Prev Anchor Y", 1400, "float 0 [-100000, 100000]" },
    { "Prev Trans X", 1500, "float 0 [-100000, 100000]" },
    { "Prev Trans Y", 1600, "float 0 [-100000, 100000]" },
    { "Prev Scale X", 1700, "float 1 [-1000, 1000]" },
    { "Prev Scale Y", 1800, "float 1 [-1000, 1000]" },
    { "Prev Rotation", 1900, "float 0 [-3600000, 3600000]" },
};

const SVxExpectedAppFxParam kEmptinessExpected[] = {
    { "Length", 100, "float 40 [0, 1000]" },
};

// Sample Count is an integer whose minimum is 3, not 0. The word int also fixes the type, so a
// descriptor that declares a float 5 fails.
const SVxExpectedAppFxParam kBilateralFilterExpected[] = {
    { "Intensity", 100, "float 0.8 [0, 1]" },
    { "Norm Factor", 200, "float 4.5 [0, 10]" },
    { "Sample Count", 300, "int 5 [3, 10]" },
};

const SVxExpectedAppFxParam kDenoiseExpected[] = {
    { "Intensity", 100, "float 0.8 [0, 1]" },
};

// The second id is 110, so the ids can't be worked out from a row's position.
const SVxExpectedAppFxParam kDefinitionExpected[] = {
    { "Intensity", 100, "float 0.5 [0, 1]" },
    { "Highlight Boost", 110, "float 0.5 [0, 1]" },
};

const SVxExpectedAppFxParam kHighpassExpected[] = {
    { "Radius", 100, "float 5 [0, 20]" },
    { "Surface Blur Thresh", 200, "float 0.15 [0, 1]" },
};

const SVxExpectedAppFxParam kSharpenExpected[] = {
    { "Radius", 100, "float 5.1 [0, 10]" },
    { "Amount", 200, "float 1 [0, 5]" },
};

// No row names id 500. Five rows allow 15 published parameters, so a descriptor that also
// published one for 500 would fail the count.
const SVxExpectedAppFxParam kNeatExpected[] = {
    { "Intensity", 100, "float 1 [0, 1]" },
    { "Details Intensity", 200, "float 0.15 [0, 1]" },
    { "Blur Thresh", 300, "float 0.1 [0, 1]" },
    { "Blur Radius", 400, "float 20 [0, 20]" },
    { "Employ Skin Key", 600, "bool false" },
};
// clang-format on

const SVxExpectedAppFxEffect kBlurEffects[] = {
    { "Box Blur", true, false, {}, { std::begin(kBoxBlurExpected), std::end(kBoxBlurExpected) } },
    { "Fast Blur", true, false, {}, { std::begin(kFastBlurExpected), std::end(kFastBlurExpected) } },
    { "Gaussian Blur", true, false, {}, { std::begin(kGaussianBlurExpected), std::end(kGaussianBlurExpected) } },
    { "Dir Blur", true, false, {}, { std::begin(kDirBlurExpected), std::end(kDirBlurExpected) } },
    { "Zoom Blur", true, false, {}, { std::begin(kZoomBlurExpected), std::end(kZoomBlurExpected) } },
    { "Spiral Blur", true, false, {}, { std::begin(kSpiralBlurExpected), std::end(kSpiralBlurExpected) } },
    { "Surface Blur", true, false, {}, { std::begin(kSurfaceBlurExpected), std::end(kSurfaceBlurExpected) } },
    { "Particle Blur", true, false, {}, { std::begin(kParticleBlurExpected), std::end(kParticleBlurExpected) } },
    { "Car Motion Blur", true, false, {}, { std::begin(kCarMotionBlurExpected), std::end(kCarMotionBlurExpected) } },
    { "Pixel Motion Blur", true, false, {},
        { std::begin(kPixelMotionBlurExpected), std::end(kPixelMotionBlurExpected) } },
    { "Emptiness", true, false, {}, { std::begin(kEmptinessExpected), std::end(kEmptinessExpected) } },
    { "Bilateral Filter", true, false, {},
        { std::begin(kBilateralFilterExpected), std::end(kBilateralFilterExpected) } },
    { "Denoise", true, false, {}, { std::begin(kDenoiseExpected), std::end(kDenoiseExpected) } },
    { "Definition", true, false, {}, { std::begin(kDefinitionExpected), std::end(kDefinitionExpected) } },
    { "Highpass", true, false, {}, { std::begin(kHighpassExpected), std::end(kHighpassExpected) } },
    { "Sharpen", true, false, {}, { std::begin(kSharpenExpected), std::end(kSharpenExpected) } },
    { "Neat", true, false, {}, { std::begin(kNeatExpected), std::end(kNeatExpected) } },
};

TEST(VxBlurDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    // The display name is put in the trace inside the call, which tells the effects apart when
    // several fail in this one test.
    for (const SVxExpectedAppFxEffect& effect : kBlurEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
