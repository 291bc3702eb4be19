#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxImageTextureCache.h"
#include "VxGlitterMesh_p.h"
#include "VxGpuPass_p.h"

#include <memory>

// "glitter": the frame's bright highlights sparkle. On a quarter-size copy smoothed twice by
// "bilateral filter" it finds spots both bright and brighter than their neighbours, reads that map
// back once a frame, builds one sprite per spot on the CPU and adds the sprite image ("Source Path")
// there, scaled by the spot's strength and the frame's alpha, in one indexed draw. Without a
// sprite image the frame passes unchanged; whatever else stops a render leaves input 0 in the
// output and fails it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGlitterEffect : public CVxBuiltinGpuEffect {
public:
    CVxGlitterEffect();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool RenderSparkles(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    bool RenderGlitterMap(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* map, IVxEffectSettings* settings);
    // False when the map cannot be read back; the mesh is then empty.
    bool BuildGlitterMesh(IVxVideoFrame* map, float glitterSize);
    bool RenderApplyPass(std::uint32_t variant, CQelTexture* sprite, IVxVideoFrame* output);
    CVxRefPtr<CQelTexture> SpriteOf(const CVxString& path);

    CVxGpuPipelineVariants m_luma;
    CVxGpuPipelineVariants m_glitter;
    CVxGpuPipelineVariants m_apply;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    std::unique_ptr<CVxImageTextureCache> m_images;
    SVxGlitterMesh m_mesh;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
};
