#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "skin mask": the skin key of each pixel (skin and lip chroma, not hair, at mid luma) in all four
// channels, in one pass. Read nearest where the output has the input's size, else linearly.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSkinMaskEffect : public CVxBuiltinGpuEffect {
protected:
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxGpuPipelineVariants m_pipelines { VxQuadPassProgram("SkinMask.frag.zvc") };
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
};
