#pragma once

#include "CVxAssetPackage.h"

// A packaged makeup (type 19): a makeup description per aspect ratio. Ownership and threads as for every package.
class CVxMakeupAssetPackage : public CVxAssetPackage {
public:
    CVxMakeupAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/makeup<suffix>.xml, whether or not it exists.
    CVxString makeupFilePath(int ratio) const;
};
