#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableBuffer.h"
#include "CVxLinePaintingContext_p.h"
#include "VxGpuPass_p.h"

#include <memory>

// "line painting": the lines of a line painting description drawn over a copy of the input, with
// soft edges, dashes and arrow heads worked out per fragment. Descriptions from files are parsed
// once and shared by the effect's contexts through its cache; one indexed draw per render.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLinePainting : public CVxBuiltinGpuEffect {
public:
    CVxLinePainting();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool Draw(const CVxLinePaintingGeometry& geometry, IVxVideoFrame* input, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxGrowableBuffer m_indices;
    CVxGrowableBuffer m_vertices;
    const std::shared_ptr<CVxLinePaintingCache> m_cache;
};
