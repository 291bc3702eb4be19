#pragma once

#include "CQelTexture.h"

#include <vector>

struct AVDynamicHDRPlus;

// The HDR10+ tone-mapping texture of the last record seen, rebuilt only when the record's first
// window changes, so that scenes with steady metadata reuse it. Lives on the rendering thread whose
// context made the texture.
class CVxHdrPlusLutCache {
public:
    // The record's texture in the current context; null when none can be made.
    CQelTexture* Get(const AVDynamicHDRPlus& record);

private:
    // The window block the texture was built from.
    std::vector<char> m_key;
    CVxRefPtr<CQelTexture> m_texture;
};
