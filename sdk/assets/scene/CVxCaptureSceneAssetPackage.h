#pragma once

#include "CVxAssetPackage.h"

// A packaged capture scene (type 5): the scene built around a live capture, described per aspect ratio. Ownership and
// threads as for every package.
class CVxCaptureSceneAssetPackage : public CVxAssetPackage {
public:
    CVxCaptureSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;
};
