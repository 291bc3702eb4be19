#pragma once

#include "CVxAssetPackage.h"

// A packaged face warp (type 21): a warp description per aspect ratio. Ownership and threads as for every package.
class CVxWarpAssetPackage : public CVxAssetPackage {
public:
    CVxWarpAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/warp<suffix>.xml, whether or not it exists.
    CVxString warpFilePath(int ratio) const;
};
