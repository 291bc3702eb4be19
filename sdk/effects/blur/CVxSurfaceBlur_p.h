#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxTapCountPasses_p.h"
#include "VxGpuPass_p.h"

#include <cstdint>

// "surface blur": an edge-keeping blur in two separable passes, horizontally into an intermediate
// frame and vertically into the output. N taps reach the radius on each side of the centre, each
// weighed per channel by how far its colour lies from the centre's against the threshold.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSurfaceBlur : public CVxBuiltinGpuEffect {
public:
    CVxSurfaceBlur();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool EnsurePipeline(std::uint32_t variant, int tapParam);
    bool RenderHorizontalPass(std::uint32_t variant, int taps, IVxVideoFrame* source, IVxVideoFrame* target,
        IVxEffectSettings* settings);
    bool RenderVerticalPass(std::uint32_t variant, int taps, IVxVideoFrame* source, IVxVideoFrame* target,
        IVxEffectSettings* settings);
    // One pass with the tap step in texture coordinates.
    bool RenderPass(std::uint32_t variant, int taps, CQelTexture* source, IVxVideoFrame* target, const float step[2],
        float threshold, CQelSampler* sampler);

    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxTapCountPasses m_passes;
};
