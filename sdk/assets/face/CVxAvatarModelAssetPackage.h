#pragma once

#include "CVxAssetPackage.h"

// A packaged avatar model (type 14): a description per aspect ratio, named like a video effect's. Ownership and threads
// as for every package.
class CVxAvatarModelAssetPackage : public CVxAssetPackage {
public:
    CVxAvatarModelAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/fx<suffix>.xml, whether or not it exists.
    CVxString descriptionFilePath(int ratio) const;
};
