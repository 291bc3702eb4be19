#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxWarpMapTextures_p.h"
#include "VxGpuPass_p.h"

#include <memory>

// "displace": every sample position of the input moved by a displacement map (an image, or the
// frame of a ".caf" animation at the render time), red across and green along, 0.5 meaning no
// move; optionally the map's luma moves both ways alike. Without a map, or with both scales within
// 0.00001 of 0, the input passes through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDisplace : public CVxBuiltinGpuEffect {
public:
    CVxDisplace();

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
    // The map's luma in a frame of the map's size and format; the map itself where that fails.
    VxResult GrayMap(CQelTexture* map, CVxComPtr<IVxVideoFrame>* gray);

    CVxGpuPipelineVariants m_grayPipelines;
    CVxGpuPipelineVariants m_displacePipelines;
    std::unique_ptr<CVxWarpMapTextures> m_maps;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
};
