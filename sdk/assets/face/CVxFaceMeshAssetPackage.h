#pragma once

#include "CVxAssetPackage.h"

// A packaged face mesh (type 20): a face-mesh description per aspect ratio. Ownership and threads as for every package.
class CVxFaceMeshAssetPackage : public CVxAssetPackage {
public:
    CVxFaceMeshAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/facemesh<suffix>.xml, whether or not it exists.
    CVxString faceMeshFilePath(int ratio) const;
};
