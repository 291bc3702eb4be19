#include "VxAppFxFamilyDeclarations_p.h"

#include "SVxParamDef.h"
#include "VxSharedDeclarations_p.h"

// The transitions and the one-picture wipe. The engine sets the transitions' progress on ids that
// have no name.
namespace {

const SVxAppFxParamDeclaration kLuminanceTransitionParams[] = {
    { "Softness Amendment", 200 },
    { "Blur Radius", 300 },
    { "Inverse", 400 },
};

// The curl always renders with the built-in menu's second item, which no name reaches.
const SVxAppFxPresetDeclaration kPageCurlPresets[] = {
    { 100, VxParamTypeMenu, nullptr, 1.0, false },
};

const SVxAppFxParamDeclaration kPageCurlParams[] = {
    { "Progress", 1400 },
    { "Curling Angle", 300 },
    { "Curling Raduis", 400 },
    { "Light Is Visible", 1200 },
    { "Light Color Red", 500 },
    { "Light Color Green", 600 },
    { "Light Color Blue", 700 },
    { "Light Strength", 800 },
    { "Light Rotation X", 900 },
    { "Light Rotation Y", 1000 },
    { "Light Rotation Z", 1100 },
};

const SVxAppFxParamDeclaration kScaleWipeParams[] = {
    { "Stretch", 100 },
    { "Direction", 400 },
    { "Center X", 200 },
    { "Center Y", 300 },
    { "Coordinate System Type", 500, kVxCoordinateSystemMenuItems },
};

const SVxAppFxNamedDeclarations kTransitionEffects[] = {
    { "Luminance Transition", VxAppFxParamsOnly(kLuminanceTransitionParams) },
    { "Page Curl", VxAppFxPresetsAndParams(kPageCurlPresets, kPageCurlParams) },
    { "Scale Wipe", VxAppFxParamsOnly(kScaleWipeParams) },
};

} // namespace

SVxAppFxFamily VxTransitionDeclarations()
{
    return { kTransitionEffects, sizeof kTransitionEffects / sizeof kTransitionEffects[0] };
}
