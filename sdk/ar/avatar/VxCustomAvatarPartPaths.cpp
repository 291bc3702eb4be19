/*
 * Turns string parameters of a settings object into file paths that stay inside their own folder.
 * Each value goes through VxContainedPackageFile, so an empty string in a slot means no usable
 * path. Slots are array positions shared by the parameter tables, the result arrays and the hair
 * and hat constants. The part reader may afterwards exchange hair and hat for their variants.
 */
#include "VxCustomAvatarPartPaths_p.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "IVxEffectSettings.h"
#include "VxContainedPath.h"

namespace {

constexpr std::size_t kHairPart = 2;
constexpr std::size_t kHatPart = 3;

} // namespace

// The position is the slot, so kHairPart reads 200 and kHatPart reads 300; reordering breaks both.
const std::array<std::int32_t, kVxCustomAvatarPartCount> kVxCustomAvatarPartParams
    = { 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1110 };
const std::array<std::int32_t, kVxCustomAvatarMaterialCount> kVxCustomAvatarMaterialParams
    = { 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100 };

CVxString VxContainedPackageFile(const CVxString& path)
{
    if (path.isEmpty() || path.contains(CVxChar(char16_t(0))) || !VxIsContainedPath(path))
        return CVxString();
    const CVxFileInfo info(path);
    CVxString resolved;
    return VxResolveInsideFolder(info.path(), info.fileName(), &resolved) ? resolved : CVxString();
}

// With "_with_hat", hair.v2.json becomes hair_with_hat.v2.json, because the base name ends at the
// first dot.
CVxString VxCustomAvatarVariantPath(const CVxString& path, const char* suffix)
{
    const CVxFileInfo info(path);
    CVxString resolved;
    // The variant's name is formed from the file name alone, so it cannot leave the folder.
    const CVxString name = info.baseName() + CVxString(suffix) + CVxString(".") + info.completeSuffix();
    return VxResolveInsideFolder(info.path(), name, &resolved) ? resolved : CVxString();
}

VxCustomAvatarPartPaths VxReadCustomAvatarPartPaths(IVxEffectSettings* settings)
{
    VxCustomAvatarPartPaths paths;
    for (std::size_t slot = 0; slot < paths.size(); ++slot)
        paths[slot] = VxContainedPackageFile(settings->GetStringParam(kVxCustomAvatarPartParams[slot]));
    if (paths[kHairPart].isEmpty() || paths[kHatPart].isEmpty())
        return paths;
    const CVxString hair = VxCustomAvatarVariantPath(paths[kHairPart], "_with_hat");
    const CVxString hat = VxCustomAvatarVariantPath(paths[kHatPart], "_with_hair");
    // Neither path changes unless both variants exist, so a package with only one of them keeps
    // its two plain files.
    if (!hair.isEmpty() && !hat.isEmpty() && CVxFile::exists(hair) && CVxFile::exists(hat)) {
        paths[kHairPart] = hair;
        paths[kHatPart] = hat;
    }
    return paths;
}

VxCustomAvatarMaterialPaths VxReadCustomAvatarMaterialPaths(IVxEffectSettings* settings)
{
    VxCustomAvatarMaterialPaths paths;
    for (std::size_t slot = 0; slot < paths.size(); ++slot)
        paths[slot] = VxContainedPackageFile(settings->GetStringParam(kVxCustomAvatarMaterialParams[slot]));
    return paths;
}
