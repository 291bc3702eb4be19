#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxWarpMapTextures_p.h"
#include "VxGpuPass_p.h"

#include <memory>

// "texture warp": an overlay (an image, or the frame of a ".caf" animation at the render time) read
// at a position shifted in proportion to the picture's brightness and colour-dodged onto the
// picture, weighted by its alpha. Without a path the input passes through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxTextureWarp : public CVxBuiltinGpuEffect {
public:
    CVxTextureWarp();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxGpuPipelineVariants m_pipelines;
    std::unique_ptr<CVxWarpMapTextures> m_overlays;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
