#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const SVxExpectedAppFxParam kStoryboardExpected[] = {
    { "Description File", 100, "string" },
    { "Description String", 110, "string" },
    { "Resource Dir", 120, "string" },
    { "Fill Mode", 200, "menu", "Pan And Scan|Letter Box|Stretch", "Pan And Scan" },
    { "No Background", 300, "bool false" },
    { "Stretch Time", 400, "bool false" },
    { "Track Opacity", 450, "float 1 [0, 1]" },
    { "Is Caption", 500, "bool false" },
    { "Is Modular Caption", 510, "bool false" },
    { "Caption Anim Period", 520, "int 600 [0, 3600000]" },
    { "Caption In Duration", 530, "int 500 [0, 3600000]" },
    { "Caption Out Duration", 540, "int 500 [0, 3600000]" },
    { "Enable Caption Scale Factor", 620, "bool false" },
    { "Caption Scale Factor", 630, "float 1 [0, 16]" },
    { "Caption AnchorX", 710, "float 0 [-100000, 100000]" },
    { "Caption AnchorY", 720, "float 0 [-100000, 100000]" },
    { "Caption ScaleX", 730, "float 1 [-1000, 1000]" },
    { "Caption ScaleY", 740, "float 1 [-1000, 1000]" },
    { "Caption TransX", 800, "float 0 [-100000, 100000]" },
    { "Caption TransY", 900, "float 0 [-100000, 100000]" },
    { "Caption RotZ", 750, "float 0 [-3600000, 3600000]" },
    { "Is Panoramic Caption", 910, "bool false" },
    { "Caption Center Polar Angle", 920, "float 90 [0, 180]" },
    { "Caption Center Azimuth Angle", 930, "float 180 [-180, 180]" },
    { "Caption Polar Angle Range", 940, "float 30 [0, 180]" },
    { "Caption Original Content Width", 950, "float 256 [0, 8192]" },
    { "Caption Original Content Height", 960, "float 256 [0, 8192]" },
    { "Panoramic Caption ScaleX", 970, "float 1 [-1000, 1000]" },
    { "Panoramic Caption ScaleY", 980, "float 1 [-1000, 1000]" },
    { "Panoramic Caption Rotation", 990, "float 0 [-3600000, 3600000]" },
    { "Is Animated Sticker", 1000, "bool false" },
    { "Sticker Anim Period", 1110, "int 600 [0, 3600000]" },
    { "Sticker In Duration", 1120, "int 500 [0, 3600000]" },
    { "Sticker Out Duration", 1130, "int 500 [0, 3600000]" },
    { "Sticker Scale", 1200, "float 1 [-1000, 1000]" },
    { "Sticker Seperated ScaleX", 1210, "float 1 [-1000, 1000]" },
    { "Sticker Seperated ScaleY", 1220, "float 1 [-1000, 1000]" },
    { "Sticker Flip Hoz", 1300, "bool false" },
    { "Sticker Flip Ver", 1400, "bool false" },
    { "Sticker RotZ", 1500, "float 0 [-3600000, 3600000]" },
    { "Sticker TransX", 1600, "float 0 [-100000, 100000]" },
    { "Sticker TransY", 1700, "float 0 [-100000, 100000]" },
    { "Sticker OffsetX", 1800, "float 0 [-100000, 100000]" },
    { "Sticker OffsetY", 1900, "float 0 [-100000, 100000]" },
    { "Is Panoramic Animated Sticker", 1910, "bool false" },
    { "Sticker Center Polar Angle", 1920, "float 90 [0, 180]" },
    { "Sticker Center Azimuth Angle", 1930, "float 180 [-180, 180]" },
    { "Sticker Polar Angle Range", 1940, "float 30 [0, 180]" },
    { "Sticker Original Content Width", 1950, "float 256 [0, 8192]" },
    { "Sticker Original Content Height", 1960, "float 256 [0, 8192]" },
    { "Panoramic Sticker Scale", 1970, "float 1 [-1000, 1000]" },
    { "Panoramic Sticker Rotation", 1980, "float 0 [-3600000, 3600000]" },
    { "Ext Image1", 2000, "string" },
    { "Ext Image2", 2100, "string" },
    { "Ext Image3", 2200, "string" },
    { "Animation Effect Time Remap", 3000, "string" },
    { "Caption Ref Image Center", 3100, "bool false" },
};
const SVxExpectedAppFxParam kStoryboard3DExpected[] = {
    { "Description File", 100, "string" },
    { "Description String", 125, "string" },
    { "Resource Dir", 150, "string" },
    { "Background Color", 200, "colour (0, 0, 0, 1)" },
    { "Draw Background Image", 250, "bool false" },
    { "Stretch Time", 400, "bool false" },
    { "Scene Anim Info", 500, "object" },
    { "Morphing Info", 1500, "object" },
    { "Scene Tex Control Info", 1600, "object" },
    { "Absolute Resource Path", 2000, "bool false" },
    { "Clear Cache On Load", 2100, "bool true" },
    { "Update Fbx Companion File", 2200, "bool false" },
};
const SVxExpectedAppFxParam kStoryboardWipeExpected[] = {
    { "Mask Description File", 100, "string" },
    { "Overlay Description File", 200, "string" },
    { "Mask Description String", 700, "string" },
    { "Mask Resource Dir", 800, "string" },
    { "Fill Mode", 300, "menu", "Pan And Scan|Letter Box|Stretch", "Pan And Scan" },
    { "Stretch Time", 500, "bool true" },
};
const SVxExpectedAppFxParam kGraphRendererExpected[] = {
    { "Description File", 100, "string" },
    { "Description String", 200, "string" },
    { "Resource Dir", 300, "string" },
    { "Progress", 400, "float 0 [0, 1]" },
};
const SVxExpectedAppFxParam kParticleSystemExpected[] = {
    { "Description File", 100, "string" },
    { "Description String", 110, "string" },
    { "Resource Dir", 120, "string" },
    { "Tail Fading Duration", 130, "float 0 [0, 2]" },
};
// clang-format on

const SVxExpectedAppFxEffect kDescribedEffects[] = {
    { "Storyboard", true, false, {}, { std::begin(kStoryboardExpected), std::end(kStoryboardExpected) } },
    { "Storyboard 3D", true, false, {}, { std::begin(kStoryboard3DExpected), std::end(kStoryboard3DExpected) } },
    { "Storyboard Wipe", true, false, {}, { std::begin(kStoryboardWipeExpected), std::end(kStoryboardWipeExpected) } },
    { "Graph Renderer", true, false, {}, { std::begin(kGraphRendererExpected), std::end(kGraphRendererExpected) } },
    { "Particle System", true, false, {}, { std::begin(kParticleSystemExpected), std::end(kParticleSystemExpected) } },
};

TEST(VxStoryboardDeclarationsTest, PublishesEveryNameOverItsBuiltinDefinition)
{
    for (const SVxExpectedAppFxEffect& effect : kDescribedEffects)
        VxExpectAppFxDeclarations(effect);
}

// Legacy spellings belong to the instance accessors; the tables hold only the published names.
TEST(VxStoryboardDeclarationsTest, HoldsNoNameItsBuiltinEffectLacks)
{
    const struct {
        const char* displayName;
        const char* name;
    } absent[] = {
        { "Storyboard", "Caption SacleX" },
        { "Storyboard", "Sticker Separated ScaleX" },
        { "Storyboard Wipe", "No Background" },
        { "Graph Renderer", "Stretch Time" },
    };
    for (const auto& row : absent) {
        const auto desc = VxCreateAppFxDescForTest(row.displayName);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->findParamDef(row.name), nullptr) << row.displayName << ": " << row.name;
    }
}

} // namespace
