#include "CVxPositionerAppFxDescBase.h"

#include "CVxAppFxInstance.h"
#include "IVxEffectSettings.h"
#include "IVxPackageFileLookup.h"
#include "VxRatioClass.h"
#include "VxRequirePackageFileLookup_p.h"

#include <cstdint>

namespace {

// One video effect package id parameter, the built-in parameter that receives its file and the
// one that receives whether a 3D storyboard reads it. In the order they run.
struct SVideoFxPackageIdRow {
    const char* idParam;
    std::int32_t fileParamId;
    std::int32_t storyboard3DParamId;
};

const SVideoFxPackageIdRow kVideoFxPackageIdRows[] = {
    { "Package Id", 1900, 2100 },
    { "Post Package Id", 2300, 2500 },
    { "Package2 Id", 2900, 3100 },
    { "Post Package2 Id", 3300, 3500 },
};

constexpr std::int32_t kResourceDirId = 1700;

} // namespace

void CVxPositionerAppFxDescBase::resolvePackageIds(const CVxAppFxInstance& instance, IVxEffectSettings* settings) const
{
    const IVxPackageFileLookup* lookup = VxRequirePackageFileLookup(instance);
    if (!lookup)
        return;
    for (const SVideoFxPackageIdRow& row : kVideoFxPackageIdRows) {
        const CVxString packageId = instance.getStringParam(row.idParam);
        if (packageId.isEmpty())
            continue;
        CVxString path;
        CVxString effectName;
        if (!lookup->getVideoFxPackageFile(
                packageId, VxAspectRatioIndexToCode(settings->GetAspectRatioKind()), path, effectName))
            continue;
        // A package's file names its resources relative to itself.
        settings->SetStringParam(kResourceDirId, CVxString());
        settings->SetStringParam(row.fileParamId, path);
        settings->SetBooleanParam(
            row.storyboard3DParamId, effectName.compare(CVxLatin1String("Storyboard 3D"), Vx::IgnoreCase) == 0);
    }
}
