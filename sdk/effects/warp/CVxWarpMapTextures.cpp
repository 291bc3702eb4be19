/*
 * Chooses a cache by the path's suffix and returns the texture found there. The render time
 * matters only to the animation branch, since an image looks the same at any time. Both caches
 * load through the same resource manager, and a failed load comes back as a null texture.
 */
#include "CVxWarpMapTextures_p.h"

#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"

CVxWarpMapTextures::CVxWarpMapTextures(
    IVxVideoEffectResourceManager* manager, std::uint32_t imageLimit, std::uint32_t frameLimit)
    : m_images(std::make_unique<CVxImageTextureCache>(manager, imageLimit))
    , m_animations(std::make_unique<CVxCafTextureCache>(manager, frameLimit))
{
}

CVxWarpMapTextures::~CVxWarpMapTextures() = default;

CVxRefPtr<CQelTexture> CVxWarpMapTextures::Get(const CVxString& path, std::int64_t microseconds)
{
    // Without a path neither cache is asked.
    if (path.isEmpty())
        return {};
    if (path.endsWith(CVxLatin1String(".caf"))) {
        SVxCafFrameTexture frame;
        // The animation starts over at its end.
        if (!m_animations->GetFrameTexture(path, microseconds, VxCafPlayLoop, &frame))
            return {};
        return frame.texture;
    }
    CVxRefPtr<CQelTexture> texture;
    if (!m_images->GetTexture(path, &texture, nullptr))
        return {};
    return texture;
}

void CVxWarpMapTextures::Clear()
{
    m_images->Clear();
    m_animations->Clear();
}
