#include "VxAppFxFamilyDeclarations_p.h"

// The placement of a clip's picture on the canvas. Its video effect packages are named by id; each
// render resolves the ids into the file and 3D parameters beside them.
namespace {

const SVxAppFxParamDeclaration kPositionerParams[] = {
    { "Resource Dir", 1700 },
    { "Package Id", 1800 },
    { "Description File", 1900 },
    { "Is Storyboard 3D", 2100 },
    { "Post Package Id", 2200 },
    { "Post Description File", 2300 },
    { "Is Post Storyboard 3D", 2500 },
    { "Package2 Id", 2800 },
    { "Package2 Description File", 2900 },
    { "Package2 Is Storyboard 3D", 3100 },
    { "Post Package2 Id", 3200 },
    { "Post Package2 Description File", 3300 },
    { "Package2 Is Post Storyboard 3D", 3500 },
};

const SVxAppFxNamedDeclarations kEffects[] = {
    { "Positioner", VxAppFxParamsOnly(kPositionerParams) },
};

} // namespace

SVxAppFxFamily VxPositionerDeclarations()
{
    return { kEffects, sizeof kEffects / sizeof kEffects[0] };
}
