#pragma once

#include "CVxLightUnknown.h"
#include "IVxCustomGpuVideoEffectCallback.h"
#include "IVxVideoEffectResourceManager.h"

#include <set>

// The textures "custom gpu" lends its renderer: what AllocateRgbaTexture made and ReclaimTexture has
// not deleted yet, and the uploads into them. Raw GL on the calling thread's current OpenGL
// context, which the effect's foreign-GL scope hands to the renderer; used on the rendering thread
// only.
class CVxCustomGpuTextures : public CVxLightUnknown, public IVxCustomGpuVideoEffectCallback {
public:
    explicit CVxCustomGpuTextures(IVxVideoEffectResourceManager* manager);

    VX_DECLARE_IUNKNOWN

    std::uint32_t AllocateRgbaTexture(std::int32_t width, std::int32_t height) override;
    void ReclaimTexture(std::uint32_t texture) override;
    bool UploadFrameToTexture(IVxVideoFrame* frame, std::uint32_t texture) override;

    // Textures still lent out; the effect leaves them to their renderer.
    std::size_t outstanding() const { return m_textures.size(); }

private:
    ~CVxCustomGpuTextures() override;

    CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    std::set<std::uint32_t> m_textures;
};
