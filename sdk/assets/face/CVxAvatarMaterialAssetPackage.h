#pragma once

#include "CVxAssetPackage.h"

// A packaged avatar material (type 15): one material file, the same for every aspect ratio.
// Ownership and threads as for every package.
class CVxAvatarMaterialAssetPackage : public CVxAssetPackage {
public:
    CVxAvatarMaterialAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation", "materialInfo" (a file in the package; one that leaves the package
    // folder refuses the package with 10).
    int load(const CVxString& folder) override;

    // The material file's name relative to the package folder.
    const CVxString& materialInfo() const { return m_materialInfo; }
    // folder/<material file>, for any ratio.
    CVxString materialFilePath(int ratio) const;

private:
    CVxString m_materialInfo;
};
