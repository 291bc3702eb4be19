#pragma once

#include "CQelTexture.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>

class CVxCafTextureCache;
class CVxImageTextureCache;
class IVxVideoEffectResourceManager;

// The pictures a warp reads besides its input, by path: the frame of a ".caf" animation (the suffix
// compared case-sensitively) shown at the render time, its animation repeating, or else an image
// file. Both kinds stay cached up to their limits.
//
// Belongs to one effect and lives on its rendering thread with the QELA context current.
class CVxWarpMapTextures {
public:
    CVxWarpMapTextures(IVxVideoEffectResourceManager* manager, std::uint32_t imageLimit, std::uint32_t frameLimit);
    ~CVxWarpMapTextures();
    CVxWarpMapTextures(const CVxWarpMapTextures&) = delete;
    CVxWarpMapTextures& operator=(const CVxWarpMapTextures&) = delete;

    // Null when the file cannot be read.
    CVxRefPtr<CQelTexture> Get(const CVxString& path, std::int64_t microseconds);
    void Clear();

private:
    std::unique_ptr<CVxImageTextureCache> m_images;
    std::unique_ptr<CVxCafTextureCache> m_animations;
};
