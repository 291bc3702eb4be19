#pragma once

#include "CVxAssetPackage.h"

// A packaged AR scene (type 6): a scene description per aspect ratio. Ownership and threads as for every package.
class CVxARSceneAssetPackage : public CVxAssetPackage {
public:
    CVxARSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/arscene<suffix>.xml, whether or not it exists.
    CVxString sceneFilePath(int ratio) const;
};
