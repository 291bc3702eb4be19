#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

SVxExpectedAppFxPreset document(std::int32_t id, const char* path, bool aspectRatioPath)
{
    return { id, VxParamTypeString, path, 0.0, aspectRatioPath };
}

const SVxExpectedAppFxPreset kNoBackground = { 300, VxParamTypeBoolean, nullptr, 1.0, false };

const std::vector<SVxExpectedAppFxParam> kBackgroundColor = { { "Background Color", 200, "colour (0, 0, 0, 1)" } };

// clang-format off
const SVxExpectedAppFxEffect kPackagedEffects[] = {
    { "Fresh", true, false, { document(100, ":/appfx/storyboard/filter/fresh/fx.xml", false), kNoBackground }, {} },
    { "Lace", true, false, { document(100, ":/appfx/storyboard/filter/lace/fx.xml", false), kNoBackground }, {} },
    { "Mace", true, false, { document(100, ":/appfx/storyboard/filter/mace/fx.xml", false), kNoBackground }, {} },
    { "Maid", true, false, { document(100, ":/appfx/storyboard/filter/maid/fx.xml", false), kNoBackground }, {} },
    { "Mall", true, false, { document(100, ":/appfx/storyboard/filter/mall/fx.xml", false), kNoBackground }, {} },
    { "Pinky", true, false, { document(100, ":/appfx/storyboard/filter/pinky/fx.xml", false), kNoBackground }, {} },
    { "Sage", true, false, { document(100, ":/appfx/storyboard/filter/sage/fx.xml", false), kNoBackground }, {} },
    { "Sap", true, false, { document(100, ":/appfx/storyboard/filter/sap/fx.xml", false), kNoBackground }, {} },
    { "Sara", true, false, { document(100, ":/appfx/storyboard/filter/sara/fx.xml", false), kNoBackground }, {} },
    { "Sweet", true, false, { document(100, ":/appfx/storyboard/filter/sweet/fx.xml", false), kNoBackground }, {} },
    { "Dip To Black", true, true, { document(100, ":/appfx/storyboard/transition/diptoblack/wipemask.xml", true), document(200, ":/appfx/storyboard/transition/diptoblack/wipeoverlay.xml", true) }, {} },
    { "Dip To White", true, true, { document(100, ":/appfx/storyboard/transition/diptowhite/wipemask.xml", true), document(200, ":/appfx/storyboard/transition/diptowhite/wipeoverlay.xml", true) }, {} },
    { "Lens Flare", true, true, { document(100, ":/appfx/storyboard/transition/lensflare/wipemask.xml", true), document(200, ":/appfx/storyboard/transition/lensflare/wipeoverlay.xml", true) }, {} },
    { "Push To Right", true, true, { document(100, ":/appfx/storyboard/transition/pushright/wipemask.xml", true) }, {} },
    { "Push To Top", true, true, { document(100, ":/appfx/storyboard/transition/pushup/wipemask.xml", true) }, {} },
    { "Star", true, true, { document(100, ":/appfx/storyboard/transition/star/wipemask.xml", true) }, {} },
    { "Stretch In", true, true, { document(100, ":/appfx/storyboard/transition/stretchin/wipemask.xml", true) }, {} },
    { "Swap", true, true, { document(100, ":/appfx/storyboard/transition/swap/transition3d.xml", true) }, kBackgroundColor },
    { "Turning", true, true, { document(100, ":/appfx/storyboard/transition/turning/transition3d.xml", true) }, kBackgroundColor },
    { "Upper Left Into", true, true, { document(100, ":/appfx/storyboard/transition/pushbottomright/transition3d.xml", true) }, kBackgroundColor },
};
// clang-format on

TEST(VxPackagedStoryboardDeclarationsTest, FixesTheirDocumentsAndPublishesNoDescription)
{
    for (const SVxExpectedAppFxEffect& effect : kPackagedEffects)
        VxExpectAppFxDeclarations(effect);
}

} // namespace
