#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "CVxLineStrokingContext_p.h"
#include "VxGpuPass_p.h"

// "line stroking": the strokes of a line stroking info drawn over a background colour (the input
// is not drawn), optionally all in one line colour and widened or narrowed, each edge fading out
// over 0.75 pixels at any output size. The context loads the info and the effect's mesh cache builds
// its meshes once; one draw per render paints them all.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLineStrokingEffect : public CVxBuiltinGpuEffect {
public:
    CVxLineStrokingEffect();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The set into the buffers, unless they hold it already.
    bool Upload(const std::shared_ptr<const CVxLineStrokingMeshSet>& meshes);
    bool Draw(const std::shared_ptr<const CVxLineStrokingMeshSet>& meshes, IVxEffectSettings* settings,
        IVxVideoFrame* output);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxGrowableBuffer m_indices;
    CVxGrowableBuffer m_vertices;
    // What the buffers hold.
    std::shared_ptr<const CVxLineStrokingMeshSet> m_uploaded;
    const SVxLineStrokingCaches m_caches;
};
