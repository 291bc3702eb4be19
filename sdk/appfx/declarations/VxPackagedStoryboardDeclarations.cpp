#include "VxAppFxFamilyDeclarations_p.h"

#include "SVxParamDef.h"

// Ready-made looks and transitions: each fixes the description of a described-scene effect to a
// document of the built-in resources and publishes none of its description parameters, so the
// document cannot be swapped through the effect.
namespace {

constexpr SVxAppFxPresetDeclaration look(std::int32_t id, const char* path)
{
    return { id, VxParamTypeString, path, 0.0, false };
}

// The transitions' documents exist in one variant per aspect-ratio class.
constexpr SVxAppFxPresetDeclaration transition(std::int32_t id, const char* path)
{
    return { id, VxParamTypeString, path, 0.0, true };
}

// The looks draw the filtered clip alone.
constexpr SVxAppFxPresetDeclaration kNoBackground = { 300, VxParamTypeBoolean, nullptr, 1.0, false };

const SVxAppFxParamDeclaration kTransition3DParams[] = {
    { "Background Color", 200 },
};

const SVxAppFxPresetDeclaration kFreshPresets[]
    = { look(100, ":/appfx/storyboard/filter/fresh/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kLacePresets[] = { look(100, ":/appfx/storyboard/filter/lace/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kMacePresets[] = { look(100, ":/appfx/storyboard/filter/mace/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kMaidPresets[] = { look(100, ":/appfx/storyboard/filter/maid/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kMallPresets[] = { look(100, ":/appfx/storyboard/filter/mall/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kPinkyPresets[]
    = { look(100, ":/appfx/storyboard/filter/pinky/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kSagePresets[] = { look(100, ":/appfx/storyboard/filter/sage/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kSapPresets[] = { look(100, ":/appfx/storyboard/filter/sap/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kSaraPresets[] = { look(100, ":/appfx/storyboard/filter/sara/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kSweetPresets[]
    = { look(100, ":/appfx/storyboard/filter/sweet/fx.xml"), kNoBackground };
const SVxAppFxPresetDeclaration kDipToBlackPresets[] = {
    transition(100, ":/appfx/storyboard/transition/diptoblack/wipemask.xml"),
    transition(200, ":/appfx/storyboard/transition/diptoblack/wipeoverlay.xml"),
};
const SVxAppFxPresetDeclaration kDipToWhitePresets[] = {
    transition(100, ":/appfx/storyboard/transition/diptowhite/wipemask.xml"),
    transition(200, ":/appfx/storyboard/transition/diptowhite/wipeoverlay.xml"),
};
const SVxAppFxPresetDeclaration kLensFlarePresets[] = {
    transition(100, ":/appfx/storyboard/transition/lensflare/wipemask.xml"),
    transition(200, ":/appfx/storyboard/transition/lensflare/wipeoverlay.xml"),
};
const SVxAppFxPresetDeclaration kPushToRightPresets[] = {
    transition(100, ":/appfx/storyboard/transition/pushright/wipemask.xml"),
};
const SVxAppFxPresetDeclaration kPushToTopPresets[] = {
    transition(100, ":/appfx/storyboard/transition/pushup/wipemask.xml"),
};
const SVxAppFxPresetDeclaration kStarPresets[] = {
    transition(100, ":/appfx/storyboard/transition/star/wipemask.xml"),
};
const SVxAppFxPresetDeclaration kStretchInPresets[] = {
    transition(100, ":/appfx/storyboard/transition/stretchin/wipemask.xml"),
};
const SVxAppFxPresetDeclaration kSwapPresets[] = {
    transition(100, ":/appfx/storyboard/transition/swap/transition3d.xml"),
};
const SVxAppFxPresetDeclaration kTurningPresets[] = {
    transition(100, ":/appfx/storyboard/transition/turning/transition3d.xml"),
};
const SVxAppFxPresetDeclaration kUpperLeftIntoPresets[] = {
    transition(100, ":/appfx/storyboard/transition/pushbottomright/transition3d.xml"),
};

const SVxAppFxNamedDeclarations kPackagedStoryboardEffects[] = {
    { "Fresh", VxAppFxPresetsOnly(kFreshPresets) },
    { "Lace", VxAppFxPresetsOnly(kLacePresets) },
    { "Mace", VxAppFxPresetsOnly(kMacePresets) },
    { "Maid", VxAppFxPresetsOnly(kMaidPresets) },
    { "Mall", VxAppFxPresetsOnly(kMallPresets) },
    { "Pinky", VxAppFxPresetsOnly(kPinkyPresets) },
    { "Sage", VxAppFxPresetsOnly(kSagePresets) },
    { "Sap", VxAppFxPresetsOnly(kSapPresets) },
    { "Sara", VxAppFxPresetsOnly(kSaraPresets) },
    { "Sweet", VxAppFxPresetsOnly(kSweetPresets) },
    { "Dip To Black", VxAppFxPresetsOnly(kDipToBlackPresets) },
    { "Dip To White", VxAppFxPresetsOnly(kDipToWhitePresets) },
    { "Lens Flare", VxAppFxPresetsOnly(kLensFlarePresets) },
    { "Push To Right", VxAppFxPresetsOnly(kPushToRightPresets) },
    { "Push To Top", VxAppFxPresetsOnly(kPushToTopPresets) },
    { "Star", VxAppFxPresetsOnly(kStarPresets) },
    { "Stretch In", VxAppFxPresetsOnly(kStretchInPresets) },
    { "Swap", VxAppFxPresetsAndParams(kSwapPresets, kTransition3DParams) },
    { "Turning", VxAppFxPresetsAndParams(kTurningPresets, kTransition3DParams) },
    { "Upper Left Into", VxAppFxPresetsAndParams(kUpperLeftIntoPresets, kTransition3DParams) },
};

} // namespace

SVxAppFxFamily VxPackagedStoryboardDeclarations()
{
    return { kPackagedStoryboardEffects, sizeof kPackagedStoryboardEffects / sizeof kPackagedStoryboardEffects[0] };
}
