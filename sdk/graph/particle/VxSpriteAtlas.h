#pragma once

#include "CVxAtlasCache.h"
#include "CVxString.h"
#include "SVxParticleRenderState.h"

#include <cstdint>
#include <optional>

class CVxImageTextureCache;
class CVxParticleSystemContext;
class IVxVideoEffectResourceManager;
struct SVxParticleEmitterDesc;

// Where n square cells of a side go in an atlas no wider or taller than limit: one row with a
// one-pixel gap after each cell, wrapped into rows when too wide, the cells shrunk when even a
// square of rows cannot hold them.
struct SVxAtlasLayout {
    std::int32_t cell = 0;
    std::int32_t pitch = 0;
    std::int32_t width = 1;
    std::int32_t height = 1;
};
// None, with an error, when the cells would shrink below a pixel or the atlas would pass 256 MB.
std::optional<SVxAtlasLayout> VxLayoutSpriteAtlas(std::int32_t count, std::int32_t cell, std::int32_t limit);

// The cached atlas of the emitter's sources, built and cached on a miss; none when it cannot be
// made (nothing is cached, so the next frame tries again).
std::optional<SVxSpriteAtlas> VxGetSpriteAtlas(const SVxParticleEmitterDesc& description, CVxAtlasCache& cache,
    IVxVideoEffectResourceManager* manager, std::int32_t maxTextureSize, const CVxString& resourceFolder);

// Before a frame is drawn: every render state of the context (sub-emitter groups only with live
// instances) gets its atlas, or its single still sprite is loaded into the image cache.
void VxAcquireParticleTextures(CVxParticleSystemContext& context, CVxImageTextureCache& imageCache,
    CVxAtlasCache& atlasCache, std::int32_t maxTextureSize, IVxVideoEffectResourceManager* manager,
    const CVxString& resourceFolder);
