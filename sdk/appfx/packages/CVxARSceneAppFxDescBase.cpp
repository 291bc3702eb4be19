#include "CVxARSceneAppFxDescBase.h"

#include "CVxAppFxInstance.h"
#include "IVxEffectSettings.h"
#include "IVxPackageFileLookup.h"
#include "VxRatioClass.h"
#include "VxRequirePackageFileLookup_p.h"

#include <cstdint>

namespace {

using FileLookup = CVxString (IVxPackageFileLookup::*)(const CVxString&, int) const;

// One package id parameter, the lookup of its package kind, and the built-in parameter that
// receives the file. In the order they run.
struct SPackageIdRow {
    const char* idParam;
    FileLookup lookup;
    std::int32_t fileParamId;
};

// clang-format off
const SPackageIdRow kRows[] = {
    { "Scene Id", &IVxPackageFileLookup::getARSceneFile, 200 },
    { "Custom Avatar Face Model Id", &IVxPackageFileLookup::getAvatarModelFile, 5600 },
    { "Custom Avatar Body Model Id", &IVxPackageFileLookup::getAvatarModelFile, 5750 },
    { "Custom Avatar Hair Model Id", &IVxPackageFileLookup::getAvatarModelFile, 5900 },
    { "Custom Avatar Hat Model Id", &IVxPackageFileLookup::getAvatarModelFile, 6100 },
    { "Custom Avatar Glasses Model Id", &IVxPackageFileLookup::getAvatarModelFile, 6300 },
    { "Custom Avatar Eyeshadow Model Id", &IVxPackageFileLookup::getAvatarModelFile, 6500 },
    { "Custom Avatar Eyeliner Model Id", &IVxPackageFileLookup::getAvatarModelFile, 6700 },
    { "Custom Avatar Eyebrow Model Id", &IVxPackageFileLookup::getAvatarModelFile, 6900 },
    { "Custom Avatar Blusher Model Id", &IVxPackageFileLookup::getAvatarModelFile, 7100 },
    { "Custom Avatar Lip Model Id", &IVxPackageFileLookup::getAvatarModelFile, 7300 },
    { "Custom Avatar Mustache Model Id", &IVxPackageFileLookup::getAvatarModelFile, 7500 },
    { "Custom Avatar Background Model Id", &IVxPackageFileLookup::getAvatarModelFile, 7700 },
    { "Custom Avatar Camera Model Id", &IVxPackageFileLookup::getAvatarModelFile, 7702 },
    { "Custom Avatar Hair Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 7900 },
    { "Custom Avatar Hat Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 8100 },
    { "Custom Avatar Glasses Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 8300 },
    { "Custom Avatar Eyeshadow Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 8500 },
    { "Custom Avatar Eyeliner Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 8700 },
    { "Custom Avatar Eyebrow Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 8900 },
    { "Custom Avatar Blusher Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 9100 },
    { "Custom Avatar Lip Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 9300 },
    { "Custom Avatar Mustache Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 9500 },
    { "Custom Avatar Background Material Id", &IVxPackageFileLookup::getAvatarMaterialFile, 9700 },
    { "Makeup Compound Package Id", &IVxPackageFileLookup::getMakeupFile, 11600 },
    { "Makeup Lip Package Id", &IVxPackageFileLookup::getMakeupFile, 11700 },
    { "Makeup Eyebrow Package Id", &IVxPackageFileLookup::getMakeupFile, 11800 },
    { "Makeup Eyeshadow Package Id", &IVxPackageFileLookup::getMakeupFile, 11900 },
    { "Makeup Eyelash Package Id", &IVxPackageFileLookup::getMakeupFile, 12000 },
    { "Makeup Eyeliner Package Id", &IVxPackageFileLookup::getMakeupFile, 12100 },
    { "Makeup Blusher Package Id", &IVxPackageFileLookup::getMakeupFile, 12200 },
    { "Makeup Shadow Package Id", &IVxPackageFileLookup::getMakeupFile, 12300 },
    { "Makeup Brighten Package Id", &IVxPackageFileLookup::getMakeupFile, 12400 },
    { "Makeup Eyeball Package Id", &IVxPackageFileLookup::getMakeupFile, 12500 },
    { "Face Mesh Eye Size Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16010 },
    { "Face Mesh Eye Corner Stretch Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16110 },
    { "Face Mesh Face Size Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16210 },
    { "Face Mesh Face Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16310 },
    { "Face Mesh Face Length Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16410 },
    { "Face Mesh Forehead Height Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16510 },
    { "Face Mesh Hairline Height Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16610 },
    { "Face Mesh Malar Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16710 },
    { "Face Mesh Jaw Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16810 },
    { "Face Mesh Chin Length Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 16910 },
    { "Face Mesh Eyebrow Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17010 },
    { "Face Mesh Eye Distance Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17110 },
    { "Face Mesh Nose Length Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17210 },
    { "Face Mesh Nose Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17310 },
    { "Face Mesh Mouth Size Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17410 },
    { "Face Mesh Mouth Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17510 },
    { "Face Mesh Mouth Corner Lift Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17610 },
    { "Face Mesh Temple Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17710 },
    { "Face Mesh Head Size Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17810 },
    { "Face Mesh Eye Angle Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 17910 },
    { "Face Mesh Nose Bridge Width Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 18010 },
    { "Face Mesh Philtrum Length Custom Package Id", &IVxPackageFileLookup::getFaceMeshFile, 18110 },
    { "Warp Eye Size Custom Package Id", &IVxPackageFileLookup::getWarpFile, 1610 },
    { "Warp Eye Corner Stretch Custom Package Id", &IVxPackageFileLookup::getWarpFile, 1710 },
    { "Warp Face Size Custom Package Id", &IVxPackageFileLookup::getWarpFile, 1810 },
    { "Warp Face Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 1910 },
    { "Warp Face Length Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2010 },
    { "Warp Forehead Height Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2110 },
    { "Warp Hairline Height Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2210 },
    { "Warp Malar Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2310 },
    { "Warp Jaw Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2410 },
    { "Warp Chin Length Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2510 },
    { "Warp Eyebrow Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2610 },
    { "Warp Eye Distance Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2710 },
    { "Warp Nose Length Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2810 },
    { "Warp Nose Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 2910 },
    { "Warp Mouth Size Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3010 },
    { "Warp Mouth Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3110 },
    { "Warp Mouth Corner Lift Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3210 },
    { "Warp Temple Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3232 },
    { "Warp Head Size Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3242 },
    { "Warp Eye Angle Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3252 },
    { "Warp Nose Bridge Width Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3262 },
    { "Warp Philtrum Length Custom Package Id", &IVxPackageFileLookup::getWarpFile, 3272 },
};
// clang-format on

} // namespace

void CVxARSceneAppFxDescBase::resolvePackageIds(const CVxAppFxInstance& instance, IVxEffectSettings* settings) const
{
    const IVxPackageFileLookup* lookup = VxRequirePackageFileLookup(instance);
    if (!lookup)
        return;
    const int code = VxAspectRatioIndexToCode(settings->GetAspectRatioKind());
    for (const SPackageIdRow& row : kRows) {
        const CVxString packageId = instance.getStringParam(row.idParam);
        if (packageId.isEmpty())
            continue;
        // An id that resolves to nothing clears the file: the built-in effect must not load the
        // file the declared parameter named instead.
        settings->SetStringParam(row.fileParamId, (lookup->*row.lookup)(packageId, code));
    }
}
