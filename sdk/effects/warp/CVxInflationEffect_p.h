#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxTapCountPasses_p.h"
#include "VxGpuPass_p.h"
#include "VxInflationKernel_p.h"

// "inflation": covered (bright) areas grown by the radius, or with "Inverse" the uncovered ones,
// in two separable passes, horizontally into an intermediate frame and vertically into the output.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxInflationEffect : public CVxBuiltinGpuEffect {
public:
    CVxInflationEffect();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // One pass along the axis (0 horizontal, 1 vertical); false when nothing could be drawn.
    bool RenderPass(std::uint32_t variant, const SVxInflationKernel& kernel, bool inverse, int axis,
        IVxVideoFrame* source, IVxVideoFrame* target);

    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxTapCountPasses m_passes;
};
