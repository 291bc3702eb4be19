#include "CVxAppFxInstance.h"
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kPositionerExpected[] = {
    { "Fill Mode", 100, "menu", "PanAndScan|AspectFit|Stretch", "AspectFit", "Pan And Scan|Aspect Fit|Stretch" },
    { "Scan Value", 120, "float 0 [-1, 1]" },
    { "Pan Value", 110, "float 0 [-1, 1]" },
    { "Scale X", 130, "float 1 [-1000, 1000]" },
    { "Scale Y", 200, "float 1 [-1000, 1000]" },
    { "Rotation", 300, "float 0 [-3600000, 3600000]" },
    { "Anchor X", 400, "float 0 [-100000, 100000]" },
    { "Anchor Y", 500, "float 0 [-100000, 100000]" },
    { "Trans X", 600, "float 0 [-100000, 100000]" },
    { "Trans Y", 700, "float 0 [-100000, 100000]" },
    { "Enable MultiSample", 810, "bool false" },
    { "Opacity", 800, "float 1 [0, 1]" },
    { "Wrap Mode", 1600, "menu", "Clamp To Edge|Mirrored Repeat|Repeat", "Clamp To Edge" },
    { "Background Mode", 1300, "menu", "Color Solid|Blur|Image File", "Color Solid", "Solid Color|Blur|Image File" },
    { "Background Color", 1400, "colour (0, 0, 0, 0)" },
    { "Background Image", 1410, "string" },
    { "Background Image Pan", 1420, "float 0 [-1, 1]" },
    { "Background Blur Radius", 1500, "float 0 [0, 64]" },
    { "Enable Background Rotation", 1510, "bool false" },
    { "Resource Dir", 1700, "string" },
    { "Package Id", 1800, "string" },
    { "Description File", 1900, "string" },
    { "Description String", 2000, "string" },
    { "Is Storyboard 3D", 2100, "bool false" },
    { "Post Package Id", 2200, "string" },
    { "Post Description File", 2300, "string" },
    { "Post Description String", 2400, "string" },
    { "Is Post Storyboard 3D", 2500, "bool false" },
    { "Package Effect In", 2600, "float 0 [0, 1.7976931348623157e+308]" },
    { "Package Effect Out", 2700, "float 0 [0, 1.7976931348623157e+308]" },
    { "Package2 Id", 2800, "string" },
    { "Package2 Description File", 2900, "string" },
    { "Package2 Description String", 3000, "string" },
    { "Package2 Is Storyboard 3D", 3100, "bool false" },
    { "Post Package2 Id", 3200, "string" },
    { "Post Package2 Description File", 3300, "string" },
    { "Post Package2 Description String", 3400, "string" },
    { "Package2 Is Post Storyboard 3D", 3500, "bool false" },
    { "Package2 Effect In", 3600, "float 0 [0, 1.7976931348623157e+308]" },
    { "Package2 Effect Out", 3700, "float 0 [0, 1.7976931348623157e+308]" },
    { "Mask Region Info", 3800, "object" },
    { "Mask Feather Width", 3900, "float 0 [0, 1000]" },
    { "Mask Inverse Region", 4000, "bool false" },
    { "Mask Coordinate System", 4100, "string \"ndc\"" },
    { "Disable Ambiguous Crop", 4200, "bool false" },
};
const SVxExpectedAppFxParam kTransform2DExpected[] = {
    { "Scale X", 100, "float 1 [-1000, 1000]" },
    { "Scale Y", 200, "float 1 [-1000, 1000]" },
    { "Rotation", 300, "float 0 [-3600000, 3600000]" },
    { "Rotation X", 310, "float 0 [-3600000, 3600000]" },
    { "Rotation Y", 320, "float 0 [-3600000, 3600000]" },
    { "Anchor X", 400, "float 0 [-100000, 100000]" },
    { "Anchor Y", 500, "float 0 [-100000, 100000]" },
    { "Trans X", 600, "float 0 [-100000, 100000]" },
    { "Trans Y", 700, "float 0 [-100000, 100000]" },
    { "Opacity", 800, "float 1 [0, 1]" },
    { "Is Normalized Coord", 2300, "bool false" },
    { "Ref Image Center", 2400, "bool false" },
    { "Tex Wrap Mode", 900, "menu", "Clamp To Edge|Mirrored Repeat|Repeat", "Clamp To Edge" },
    { "Tex Anchor X", 1000, "float 0 [-100, 100]" },
    { "Tex Anchor Y", 1100, "float 0 [-100, 100]" },
    { "Tex Scale X", 1200, "float 1 [-1000, 1000]" },
    { "Tex Scale Y", 1300, "float 1 [-1000, 1000]" },
    { "Tex Rotation", 1400, "float 0 [-3600000, 3600000]" },
    { "Tex Trans X", 1500, "float 0 [-100000, 100000]" },
    { "Tex Trans Y", 1600, "float 0 [-100000, 100000]" },
    { "Multisample", 2200, "bool false" },
};
const SVxExpectedAppFxParam kCropExpected[] = {
    { "Bounding Left", 100, "float -1920 [-100000, 100000]" },
    { "Bounding Right", 200, "float 1920 [-100000, 100000]" },
    { "Bounding Top", 300, "float 1080 [-100000, 100000]" },
    { "Bounding Bottom", 400, "float -1080 [-100000, 100000]" },
};
const SVxExpectedAppFxParam kCornerPinExpected[] = {
    { "Ref Left", 100, "float -640 [-100000, 100000]" },
    { "Ref Right", 200, "float 640 [-100000, 100000]" },
    { "Ref Bottom", 300, "float -360 [-100000, 100000]" },
    { "Ref Top", 400, "float 360 [-100000, 100000]" },
    { "Top Left X", 500, "float -640 [-100000, 100000]" },
    { "Top Left Y", 600, "float 360 [-100000, 100000]" },
    { "Top Left Bwd Handle X", 700, "float -213.3333282470703 [-100000, 100000]" },
    { "Top Left Bwd Handle Y", 800, "float 360 [-100000, 100000]" },
    { "Top Left Fwd Handle X", 900, "float -640 [-100000, 100000]" },
    { "Top Left Fwd Handle Y", 1000, "float 120 [-100000, 100000]" },
    { "Bottom Left X", 1100, "float -640 [-100000, 100000]" },
    { "Bottom Left Y", 1200, "float -360 [-100000, 100000]" },
    { "Bottom Left Bwd Handle X", 1300, "float -640 [-100000, 100000]" },
    { "Bottom Left Bwd Handle Y", 1400, "float -120 [-100000, 100000]" },
    { "Bottom Left Fwd Handle X", 1500, "float -213.3333282470703 [-100000, 100000]" },
    { "Bottom Left Fwd Handle Y", 1600, "float -360 [-100000, 100000]" },
    { "Bottom Right X", 1700, "float 640 [-100000, 100000]" },
    { "Bottom Right Y", 1800, "float -360 [-100000, 100000]" },
    { "Bottom Right Bwd Handle X", 1900, "float 213.3333282470703 [-100000, 100000]" },
    { "Bottom Right Bwd Handle Y", 2000, "float -360 [-100000, 100000]" },
    { "Bottom Right Fwd Handle X", 2100, "float 640 [-100000, 100000]" },
    { "Bottom Right Fwd Handle Y", 2200, "float -120 [-100000, 100000]" },
    { "Top Right X", 2300, "float 640 [-100000, 100000]" },
    { "Top Right Y", 2400, "float 360 [-100000, 100000]" },
    { "Top Right Bwd Handle X", 2500, "float 640 [-100000, 100000]" },
    { "Top Right Bwd Handle Y", 2600, "float 120 [-100000, 100000]" },
    { "Top Right Fwd Handle X", 2700, "float 213.3333282470703 [-100000, 100000]" },
    { "Top Right Fwd Handle Y", 2800, "float 360 [-100000, 100000]" },
    { "Use Bezier Handle", 2900, "bool false" },
    { "Smooth Warp", 3000, "bool false" },
    { "Antialiasing", 3100, "bool false" },
};
// clang-format on

const SVxExpectedAppFxEffect kPlacementEffects[] = {
    { "Positioner", true, false, {}, { std::begin(kPositionerExpected), std::end(kPositionerExpected) } },
    { "Transform 2D", true, false, {}, { std::begin(kTransform2DExpected), std::end(kTransform2DExpected) } },
    { "Crop", true, false, {}, { std::begin(kCropExpected), std::end(kCropExpected) } },
    { "Corner Pin", true, false, {}, { std::begin(kCornerPinExpected), std::end(kCornerPinExpected) } },
};

TEST(VxPlacementDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kPlacementEffects)
        VxExpectAppFxDeclarations(effect);
}

// The legacy spelling belongs to the positioner's name only; the transform's switch has another.
TEST(VxPlacementDeclarationsTest, AcceptsTheMisspelledMultisampleSwitchOnlyWhereItsNameExists)
{
    const auto positioner = VxCreateAppFxDescForTest("Positioner");
    const auto transform = VxCreateAppFxDescForTest("Transform 2D");
    ASSERT_NE(positioner, nullptr);
    ASSERT_NE(transform, nullptr);

    const CVxRefPtr<CVxAppFxInstance> placed = positioner->createInstance();
    placed->setBoolParam("Enable MutliSample", true);
    EXPECT_TRUE(placed->getBoolParam("Enable MultiSample"));
    EXPECT_TRUE(placed->getBoolParam("Enable MutliSample"));

    const CVxRefPtr<CVxAppFxInstance> transformed = transform->createInstance();
    transformed->setBoolParam("Enable MutliSample", true);
    EXPECT_FALSE(transformed->getBoolParam("Multisample"));
    SVxFxParamVal value;
    EXPECT_FALSE(transformed->getParamValue("Enable MutliSample", &value));

    placed->detachEffect(nullptr);
    transformed->detachEffect(nullptr);
}

} // namespace
