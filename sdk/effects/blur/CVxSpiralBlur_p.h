#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxSpiralBlurPlan_p.h"

class CVxSharedDrawPrograms;

// "spiral blur": the frame turned about a centre (its uncovered corners filled with mirrored
// copies), then smeared along circular arcs about that centre over the blur angle, inside a radius
// or over the whole frame. Small angles take one full-resolution pass of 16 taps, larger ones two to
// four half-resolution passes of 8 taps whose arcs add up; with explicit-level sampling (feature 30)
// "Mipmap" reads coarser levels the farther a tap lies from the centre.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSpiralBlur : public CVxBuiltinGpuEffect {
public:
    CVxSpiralBlur();

protected:
    // No angle or no radius leaves the input, whatever the turn.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Grown to the disc the blur reaches about the centre.
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxGpuPipelineVariants& ArcPipelines(std::uint32_t taps, bool mipmapped);
    bool RenderRotatedInput(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* target, IVxEffectSettings* settings);
    void RenderArcPass(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target,
        const SVxSpiralArcInput& arc, float angle, std::uint32_t taps, float scale, bool mipmapped);
    void RenderCompose(std::uint32_t variant, IVxVideoFrame* rotated, IVxVideoFrame* blurred, IVxVideoFrame* output,
        const SVxSpiralArcInput& arc);
    CVxSharedDrawPrograms* Programs() const;

    CVxGpuPipelineVariants m_arc8;
    CVxGpuPipelineVariants m_arc16;
    CVxGpuPipelineVariants m_mipmap8;
    CVxGpuPipelineVariants m_mipmap16;
    CVxGpuPipelineVariants m_compose;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelSampler> m_wrappingSampler;
    CVxRefPtr<CQelSampler> m_trilinearSampler;
    bool m_explicitLod = false;
    CVxRefPtr<CQelBuffer> m_arcUniforms;
    CVxRefPtr<CQelBuffer> m_composeUniforms;
    CVxRefPtr<CQelBuffer> m_rotatedVertices;
    CVxRefPtr<CQelBuffer> m_rotatedUniforms;
};
