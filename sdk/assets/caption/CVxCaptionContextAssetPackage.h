#pragma once

#include "CVxAssetPackage.h"

// A packaged caption context (type 8): a context description per aspect ratio. Ownership and threads as for every
// package.
class CVxCaptionContextAssetPackage : public CVxAssetPackage {
public:
    CVxCaptionContextAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // The text of folder/context<suffix>.xml; empty when it cannot be read.
    CVxString contextDescription(int ratio) const;
};
