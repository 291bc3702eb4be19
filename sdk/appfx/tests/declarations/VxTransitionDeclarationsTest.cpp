/*
 * Checks the parameters of the transitions against constant tables, passing one entry of
 * kTransitionEffects at a time to VxExpectAppFxDeclarations. Page Curl is the one entry with a
 * filled fourth field: a row for id 100, of menu type with the number 1.0. No row of its parameter
 * table uses that id.
 */
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kLuminanceTransitionExpected[] = {
    { "Softness Amendment", 200, "float 0.2 [0, 1]" },
    { "Blur Radius", 300, "float 0 [0, 100]" },
    { "Inverse", 400, "bool false" },
};

// Progress stands first although its id, 1400, is the highest, so the rows are not sorted by id.
// The light's colour is expected as three floats, not as one colour parameter.
const SVxExpectedAppFxParam kPageCurlExpected[] = {
    { "Progress", 1400, "float 0 [0, 1]" },
    { "Curling Angle", 300, "float 70 [0, 360]" },
    { "Curling Raduis", 400, "float 0.5 [0.01, 1]" },
    { "Light Is Visible", 1200, "bool true" },
    { "Light Color Red", 500, "float 1 [0, 1]" },
    { "Light Color Green", 600, "float 1 [0, 1]" },
    { "Light Color Blue", 700, "float 1 [0, 1]" },
    { "Light Strength", 800, "float 0.4 [0, 10]" },
    { "Light Rotation X", 900, "float 0 [0, 360]" },
    { "Light Rotation Y", 1000, "float 0 [0, 360]" },
    { "Light Rotation Z", 1100, "float 0 [0, 360]" },
};

// Timeline is index 1 of NDC|Timeline, so the default is not the first item.
const SVxExpectedAppFxParam kScaleWipeExpected[] = {
    { "Stretch", 100, "float 0 [-100, 100]" },
    { "Direction", 400, "float 0 [-360, 360]" },
    { "Center X", 200, "float 0 [-10000, 10000]" },
    { "Center Y", 300, "float 0 [-10000, 10000]" },
    { "Coordinate System Type", 500, "menu", "NDC|Timeline", "Timeline" },
};
// clang-format on

const SVxExpectedAppFxEffect kTransitionEffects[] = {
    { "Luminance Transition", true, true, {},
        { std::begin(kLuminanceTransitionExpected), std::end(kLuminanceTransitionExpected) } },
    { "Page Curl", true, true, { { 100, VxParamTypeMenu, nullptr, 1.0, false } },
        { std::begin(kPageCurlExpected), std::end(kPageCurlExpected) } },
    { "Scale Wipe", true, false, {}, { std::begin(kScaleWipeExpected), std::end(kScaleWipeExpected) } },
};

TEST(VxTransitionDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kTransitionEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
