#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kBeautyExpected[] = {
    { "Strength", 100, "float 0.5 [0, 1]" },
    { "Whitening", 200, "float 0 [0, 1]" },
    { "Reddening", 300, "float 0 [0, 1]" },
    { "Default Beauty Enabled", 400, "bool true" },
    { "Default Intensity", 500, "float 1 [0, 1]" },
    { "Default Sharpen Enabled", 600, "bool false" },
    { "Default Beauty Lut File", 700, "string" },
    { "Whitening Lut File", 800, "string" },
    { "Reddening Lut File", 900, "string" },
    { "Whitening Lut Enabled", 1000, "bool false" },
    { "Fast Mode Enabled", 1100, "bool false" },
};

const SVxExpectedAppFxParam kFaceMeshExternalExpected[] = {
    { "Desc File Path", 100, "string" },
    { "Desc String", 200, "string" },
    { "No Desc File Cache", 300, "bool false" },
    { "Pitch", 400, "float 0 [-180, 180]" },
    { "Yaw", 500, "float 0 [-180, 180]" },
    { "Roll", 600, "float 0 [-180, 180]" },
    { "Control Points String", 700, "string" },
    { "Use Type", 800, "string" },
    { "Detect Image Width", 900, "int 0 [0, 2147483647]" },
    { "Detect Image Height", 1000, "int 0 [0, 2147483647]" },
};

const SVxExpectedAppFxParam kGeneralWarpEffectExpected[] = {
    { "Warp Degree", 120, "float 1 [-1, 1]" },
    { "Description File", 130, "string" },
    { "Description", 140, "string" },
    { "Face Landmarks", 100, "object" },
    { "No Warp Info Cache", 160, "bool false" },
};

const SVxExpectedAppFxParam kSpecificWarpEffectExpected[] = {
    { "Eye Size Warp Degree", 140, "float 0 [-1, 1]" },
    { "Eye Corner Stretch Degree", 150, "float 0 [-1, 1]" },
    { "Face Size Warp Degree", 300, "float 0 [-1, 1]" },
    { "Face Width Warp Degree", 160, "float 0 [-1, 1]" },
    { "Face Length Warp Degree", 170, "float 0 [-1, 1]" },
    { "Forehead Height Warp Degree", 180, "float 0 [-1, 1]" },
    { "Hairline Height Warp Degree", 190, "float 0 [-1, 1]" },
    { "Malar Width Warp Degree", 200, "float 0 [-1, 1]" },
    { "Jaw Width Warp Degree", 210, "float 0 [-1, 1]" },
    { "Chin Length Warp Degree", 220, "float 0 [-1, 1]" },
    { "Eyebrow Width Warp Degree", 230, "float 0 [-1, 1]" },
    { "Eye Distance Warp Degree", 240, "float 0 [-1, 1]" },
    { "Nose Length Warp Degree", 250, "float 0 [-1, 1]" },
    { "Nose Width Warp Degree", 260, "float 0 [-1, 1]" },
    { "Mouth Size Warp Degree", 270, "float 0 [-1, 1]" },
    { "Mouth Width Warp Degree", 280, "float 0 [-1, 1]" },
    { "Mouth Corner Lift Degree", 290, "float 0 [-1, 1]" },
    { "Eye Angle Warp Degree", 303, "float 0 [-1, 1]" },
    { "Nose Bridge Width Warp Degree", 304, "float 0 [-1, 1]" },
    { "Philtrum Length Warp Degree", 305, "float 0 [-1, 1]" },
    { "Input Landmark Type", 110, "int 0 [0, 255]" },
    { "Process Landmark Type", 120, "int 0 [0, 255]" },
    { "Warp Enabled", 130, "bool true" },
    { "Face Landmarks", 100, "object" },
};

const SVxExpectedAppFxParam kFreckleExpected[] = {
    { "Level", 100, "int 1 [0, 2]" },
};
// clang-format on

const SVxExpectedAppFxEffect kFaceEffects[] = {
    { "Beauty", true, false, {}, { std::begin(kBeautyExpected), std::end(kBeautyExpected) } },
    { "Face Mesh External", true, false, {},
        { std::begin(kFaceMeshExternalExpected), std::end(kFaceMeshExternalExpected) } },
    { "General Warp Effect", true, false, { { 110, VxParamTypeInt, nullptr, 1.0, false } },
        { std::begin(kGeneralWarpEffectExpected), std::end(kGeneralWarpEffectExpected) } },
    { "Specific Warp Effect", true, false, {},
        { std::begin(kSpecificWarpEffectExpected), std::end(kSpecificWarpEffectExpected) } },
    { "Freckle", true, false, {}, { std::begin(kFreckleExpected), std::end(kFreckleExpected) } },
};

TEST(VxFaceDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kFaceEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
