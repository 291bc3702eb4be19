#include "CVxAppFxInstance.h"
#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kMasterKeyerExpected[] = {
    { "Key Color", 100, "colour (0, 0, 0, 0)" },
    { "Softeness Amendment", 200, "float 0 [-1, 1]" },
    { "Spill Removal", 300, "bool false" },
    { "Spill Removal Intensity", 400, "float 0.25 [0, 1]" },
    { "Shrink Intensity", 500, "float 0 [0, 1]" },
    { "Disable Premultiply", 600, "bool false" },
    { "Keyer Mode", 700, "menu", "Master Mode|Hsv Mode|RGB Mode", "Master Mode" },
    { "Aperture", 800, "float 90 [0, 360]" },
    { "Sat Width", 900, "float 0.2 [0, 2]" },
    { "Val Width", 1000, "float 0.2 [0, 2]" },
    { "Hue Roll Off", 1100, "float 0 [0, 1]" },
    { "Sat Roll Off", 1200, "float 0 [0, 1]" },
    { "Val Roll Off", 1300, "float 0 [0, 1]" },
    { "RGB Softness", 1400, "float 0 [0, 1]" },
};

const SVxExpectedAppFxParam kAlphaEdgeExpected[] = {
    { "Type", 100, "string" },
    { "Strength", 200, "float 0.5 [0, 1]" },
    { "Threshold", 300, "float 0 [0, 1]" },
    { "Width", 400, "float 10 [0, 10]" },
    { "Color", 500, "colour (1, 1, 1, 1)" },
    { "Keep RGB", 600, "bool false" },
    { "Sharp Intensity", 700, "float 0.5 [0, 1]" },
    { "Smooth Edge", 800, "bool false" },
};

const SVxExpectedAppFxParam kAlphaGlowExpected[] = {
    { "Blur Radius", 100, "float 100 [0, 1000]" },
    { "Intensity", 200, "float 0 [0, 1]" },
    { "Inflation", 300, "float 0 [0, 1]" },
    { "Color", 400, "colour (1, 1, 1, 1)" },
    { "Threshold", 500, "float 0 [0, 1]" },
};

const SVxExpectedAppFxParam kOuterGlowExpected[] = {
    { "Blur Radius", 100, "float 0.5 [0, 1]" },
    { "Intensity", 200, "float 1 [0, 1]" },
    { "Color", 400, "colour (1, 1, 1, 0)" },
    { "Threshold", 300, "float 0.5 [0, 1]" },
    { "Blending Mode", 500, "menu", "Add Mode|Screen Mode", "Add Mode" },
};

const SVxExpectedAppFxParam kInflationExpected[] = {
    { "Radius", 100, "float 1 [0, 20]" },
    { "Inverse", 200, "bool false" },
};

const SVxExpectedAppFxParam kSetAlphaExpected[] = {
    { "Alpha File", 100, "string" },
    { "Clip Trim Used", 200, "bool false" },
    { "Invert Alpha", 300, "bool false" },
    { "Use Alpha Channel", 400, "bool false" },
    { "Use Solid Src Color", 500, "bool false" },
    { "Src Color Red", 600, "float 1 [0, 1]" },
    { "Src Color Green", 700, "float 1 [0, 1]" },
    { "Src Color Blue", 800, "float 1 [0, 1]" },
    { "Src Color Alpha", 900, "float 1 [0, 1]" },
};

const SVxExpectedAppFxParam kSetSolidAlphaExpected[] = {
    { "Alpha", 100, "float 1 [0, 1]" },
};

const SVxExpectedAppFxParam kMatteExpected[] = {
    { "Intensity", 100, "float 0 [0, 1]" },
    { "Fill Radius", 200, "float 15 [3, 30]" },
    { "Spatial Sigma", 300, "float 0.1 [0.1, 10]" },
    { "Range Sigma", 400, "float 0.5 [0.1, 10]" },
    { "Iterations", 500, "int 1 [1, 10]" },
    { "Downsampled Rows", 600, "int 8 [8, 128]" },
    { "Downsampled Cols", 700, "int 8 [8, 128]" },
    { "Grayscale Bins", 800, "int 4 [2, 32]" },
};

const SVxExpectedAppFxParam kMaskGeneratorExpected[] = {
    { "Region Info", 200, "object" },
    { "Feather Width", 100, "float 0 [0, 1000]" },
    { "Keep RGB", 300, "bool false" },
    { "Inverse Region", 400, "bool false" },
    { "Coordinate System", 500, "string \"ndc\"" },
    { "Feather Compensation", 600, "bool true" },
    { "Text Mask Description String", 700, "string" },
    { "Is Caption", 1000, "bool false" },
    { "Fixed Feather Width", 800, "bool false" },
};

const SVxExpectedAppFxParam kShapeMaskExpected[] = {
    { "Region Info", 200, "object" },
    { "Feather Width", 100, "float 0 [0, 1000]" },
    { "Keep RGB", 300, "bool false" },
    { "Inverse Region", 400, "bool false" },
    { "Coordinate System", 500, "string \"ndc\"" },
    { "Feather Compensation", 600, "bool true" },
    { "Fixed Feather Width", 700, "bool false" },
};

const SVxExpectedAppFxParam kBezierMaskExpected[] = {
    { "Path Info", 100, "object" },
    { "Apply Mask", 200, "bool false" },
    { "Inverse", 300, "bool false" },
    { "Disable Antialiasing", 350, "bool false" },
    { "Feather Width X", 400, "float 0 [0, 100000]" },
    { "Feather Width Y", 500, "float 0 [0, 100000]" },
    { "Expansion Width", 600, "float 0 [-100000, 100000]" },
    { "Alpha", 700, "float 1 [0, 1]" },
};

const SVxExpectedAppFxParam kMultiBezierMaskExpected[] = {
    { "Mask Info", 100, "object" },
    { "Apply Mask", 200, "bool false" },
};

const SVxExpectedAppFxParam kBlendWithMaskExpected[] = {
    { "Ignore Background", 100, "bool false" },
    { "Inverse Mask", 200, "bool false" },
    { "Background Color", 300, "colour (0, 0, 0, 0)" },
};

const SVxExpectedAppFxParam kShapeExpected[] = {
    { "Type", 100, "menu", "Rectangle|Ellipse|Path", "Rectangle" },
    { "AnchorX", 200, "float 0 [-100000, 100000]" },
    { "AnchorY", 300, "float 0 [-100000, 100000]" },
    { "ScaleX", 400, "float 1 [-1000, 1000]" },
    { "ScaleY", 500, "float 1 [-1000, 1000]" },
    { "RotZ", 600, "float 0 [-3600000, 3600000]" },
    { "TransX", 700, "float 0 [-100000, 100000]" },
    { "TransY", 800, "float 0 [-100000, 100000]" },
    { "CenterX", 900, "float 0 [-100000, 100000]" },
    { "CenterY", 1000, "float 0 [-100000, 100000]" },
    { "Width", 1100, "float 0 [0, 100000]" },
    { "Height", 1200, "float 0 [0, 100000]" },
    { "BorderRadius", 1300, "float 0 [0, 100000]" },
    { "PathDesc", 1400, "string" },
    { "FillMode", 1500, "menu", "Color|Gradient", "Color" },
    { "Color", 1600, "colour (1, 1, 1, 1)" },
    { "GradientDesc", 1700, "string" },
    { "Antialiasing", 1800, "bool true" },
};

const SVxExpectedAppFxParam kSegmentationExpected[] = {
    { "Segment Type", 100, "menu", "Background|Sky|Half Body", "Background" },
    { "Inverse Segment", 200, "bool false" },
    { "Output Mask", 300, "bool false" },
    { "Detect Interval", 400, "int 0 [0, 60]" },
};

const SVxExpectedAppFxParam kSegmentationBackgroundFillExpected[] = {
    { "Segment Type", 400, "menu", "Background|Sky|Half Body", "Background" },
    { "Tex File Path", 100, "string" },
    { "Stretch Mode", 200, "int 0 [0, 1]" },
    { "Background Color", 300, "colour (0, 0, 0, 0)" },
    { "Detect Interval", 500, "int 0 [0, 60]" },
};

const SVxExpectedAppFxParam kSegmentationEdgeExpected[] = {
    { "Width", 100, "float 5 [0, 1000]" },
    { "Color", 200, "colour (1, 1, 1, 1)" },
};

const SVxExpectedAppFxParam kSegMaskSmoothingExpected[] = {
    { "Is ROI Black", 100, "bool true" },
    { "Smoothing Frame Count", 200, "int 2 [0, 2]" },
};
// clang-format on

const SVxExpectedAppFxEffect kKeyingEffects[] = {
    { "Master Keyer", true, false, {}, { std::begin(kMasterKeyerExpected), std::end(kMasterKeyerExpected) } },
    { "Alpha Edge", true, false, {}, { std::begin(kAlphaEdgeExpected), std::end(kAlphaEdgeExpected) } },
    { "Alpha Glow", true, false, {}, { std::begin(kAlphaGlowExpected), std::end(kAlphaGlowExpected) } },
    { "Outer Glow", true, false, {}, { std::begin(kOuterGlowExpected), std::end(kOuterGlowExpected) } },
    { "Inflation", true, false, {}, { std::begin(kInflationExpected), std::end(kInflationExpected) } },
    { "Set Alpha", true, false, {}, { std::begin(kSetAlphaExpected), std::end(kSetAlphaExpected) } },
    { "Set Solid Alpha", true, false, {}, { std::begin(kSetSolidAlphaExpected), std::end(kSetSolidAlphaExpected) } },
    { "Matte", true, false, {}, { std::begin(kMatteExpected), std::end(kMatteExpected) } },
    { "Mask Generator", true, false, {}, { std::begin(kMaskGeneratorExpected), std::end(kMaskGeneratorExpected) } },
    { "Shape Mask", true, false, {}, { std::begin(kShapeMaskExpected), std::end(kShapeMaskExpected) } },
    { "Bezier Mask", true, false, {}, { std::begin(kBezierMaskExpected), std::end(kBezierMaskExpected) } },
    { "Multi Bezier Mask", true, false, {},
        { std::begin(kMultiBezierMaskExpected), std::end(kMultiBezierMaskExpected) } },
    { "Blend With Mask", true, false, {}, { std::begin(kBlendWithMaskExpected), std::end(kBlendWithMaskExpected) } },
    { "Shape", true, false, {}, { std::begin(kShapeExpected), std::end(kShapeExpected) } },
    { "Segmentation", true, false, {}, { std::begin(kSegmentationExpected), std::end(kSegmentationExpected) } },
    { "Segmentation Background Fill", true, false, {},
        { std::begin(kSegmentationBackgroundFillExpected), std::end(kSegmentationBackgroundFillExpected) } },
    { "Segmentation Edge", true, false, {},
        { std::begin(kSegmentationEdgeExpected), std::end(kSegmentationEdgeExpected) } },
    { "Seg Mask Smoothing", true, false, {},
        { std::begin(kSegMaskSmoothingExpected), std::end(kSegMaskSmoothingExpected) } },
};

TEST(VxKeyingDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kKeyingEffects)
        VxExpectAppFxDeclarations(effect);
}

// Only the alpha effect depends on a file, and only on the one its "Alpha File" holds now.
TEST(VxKeyingDeclarationsTest, SetAlphaDependsOnTheFileItsAlphaFileNames)
{
    const auto setAlpha = VxCreateAppFxDescForTest("Set Alpha");
    const auto mask = VxCreateAppFxDescForTest("Mask Generator");
    ASSERT_NE(setAlpha, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(setAlpha->hasFilePathParam(), 1);
    EXPECT_EQ(mask->hasFilePathParam(), 0);

    const CVxRefPtr<CVxAppFxInstance> alpha = setAlpha->createInstance();
    EXPECT_TRUE(setAlpha->getFilePath(*alpha, 0).isEmpty());
    alpha->setStringParam("Alpha File", CVxString("/media/alpha.mov"));
    EXPECT_EQ(setAlpha->getFilePath(*alpha, 0).toStdString(), "/media/alpha.mov");
    // The instance answers for its descriptor.
    EXPECT_EQ(alpha->hasFilePath(), 1);
    EXPECT_EQ(alpha->getFilePath(0).toStdString(), "/media/alpha.mov");
    for (const std::int32_t index : { -1, 1, 2 })
        EXPECT_TRUE(setAlpha->getFilePath(*alpha, index).isEmpty()) << index;

    const CVxRefPtr<CVxAppFxInstance> masked = mask->createInstance();
    masked->setStringParam("Text Mask Description String", CVxString("/media/mask.json"));
    EXPECT_TRUE(mask->getFilePath(*masked, 0).isEmpty());
    EXPECT_EQ(masked->hasFilePath(), 0);
    alpha->detachEffect(nullptr);
    masked->detachEffect(nullptr);
}

} // namespace
