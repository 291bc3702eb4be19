#pragma once

#include "CVxAssetPackage.h"

// A packaged animated sticker (type 3): a sticker description per aspect ratio. Ownership and
// threads as for every package.
class CVxAnimatedStickerAssetPackage : public CVxAssetPackage {
public:
    CVxAnimatedStickerAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // folder/sticker<suffix>.xml, whether or not it exists, and its text (empty when unreadable).
    CVxString stickerFilePath(int ratio) const;
    CVxString stickerDescription(int ratio) const;
};
