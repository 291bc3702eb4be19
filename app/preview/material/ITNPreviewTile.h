#pragma once

#include "STNAssetItemInfo.h"

#include <cstdint>

// What the preview at the play head asks of a tile of the material browser: its material, and
// where the material's preview started, which the tile keeps. The browser's tiles implement it.
class ITNPreviewTile {
public:
    virtual ~ITNPreviewTile() = default;
    virtual STNAssetItemInfo getItemInfo() const = 0;
    virtual void setPreviewStart(std::int64_t start) = 0;
};
