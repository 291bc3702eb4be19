/*
 * Gives seven asset types a table slot and copies the file paths of such a package, one per
 * aspect-ratio class, into a plain value that can be looked up without the package. The manager
 * asks for the slot first and collects only if there is one, so both switches must list the same
 * types.
 */
#include "VxAspectRatioFiles_p.h"

#include "CVxARSceneAssetPackage.h"
#include "CVxAvatarMaterialAssetPackage.h"
#include "CVxAvatarModelAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxAssetPackageType.h"

namespace {

template <typename Package> using PathAccessor = CVxString (Package::*)(int) const;

template <typename Package> SVxAspectRatioFiles pathsOf(const CVxAssetPackage& package, PathAccessor<Package> accessor)
{
    // The cast is unchecked; it holds because collectAspectRatioFiles picks the accessor by the
    // package's type.
    const auto& typed = static_cast<const Package&>(package);
    SVxAspectRatioFiles files;
    // Accessors take the class as a bit, while the array is indexed by its position: index 0 asks
    // for 1, and index 3 asks for 8 and fills paths[3].
    for (int index = 0; index < SVxAspectRatioFiles::kClassCount; ++index)
        files.paths[std::size_t(index)] = (typed.*accessor)(1 << index);
    return files;
}

} // namespace

// The slot is an index into the manager's array of tables, so a new one also needs a higher
// kAspectRatioTableCount.
int aspectRatioTableSlot(int assetType)
{
    switch (assetType) {
    case VxAssetTypeVideoFx:
        return 0;
    case VxAssetTypeARScene:
        return 1;
    case VxAssetTypeAvatarModel:
        return 2;
    case VxAssetTypeAvatarMaterial:
        return 3;
    case VxAssetTypeMakeup:
        return 4;
    case VxAssetTypeFaceMesh:
        return 5;
    case VxAssetTypeWarp:
        return 6;
    default:
        return -1;
    }
}

SVxAspectRatioFiles collectAspectRatioFiles(const CVxAssetPackage& package)
{
    switch (package.type()) {
    case VxAssetTypeVideoFx: {
        SVxAspectRatioFiles files = pathsOf(package, &CVxVideoFxAssetPackage::descriptionFilePath);
        // Only video effects fill this field; for the other types it keeps its default.
        files.effectName = static_cast<const CVxVideoFxAssetPackage&>(package).effectName();
        return files;
    }
    case VxAssetTypeARScene:
        return pathsOf(package, &CVxARSceneAssetPackage::sceneFilePath);
    case VxAssetTypeAvatarModel:
        return pathsOf(package, &CVxAvatarModelAssetPackage::descriptionFilePath);
    case VxAssetTypeAvatarMaterial:
        return pathsOf(package, &CVxAvatarMaterialAssetPackage::materialFilePath);
    case VxAssetTypeMakeup:
        return pathsOf(package, &CVxMakeupAssetPackage::makeupFilePath);
    case VxAssetTypeFaceMesh:
        return pathsOf(package, &CVxFaceMeshAssetPackage::faceMeshFilePath);
    case VxAssetTypeWarp:
        return pathsOf(package, &CVxWarpAssetPackage::warpFilePath);
    default:
        return SVxAspectRatioFiles();
    }
}
