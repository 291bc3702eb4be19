#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <cstdint>

// "local highlight": a glow on the bright details of a face region. Input 0 is the picture the
// highlight is taken from (its detail, blur and colour), input 1 the picture that receives it,
// inside the region of one human mask less another. The blurs run at half size.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLocalHighlightEffect : public CVxBuiltinGpuEffect {
public:
    CVxLocalHighlightEffect();

protected:
    // Input 0 passes when no landmarks place the masks.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    // Fails without any of the three sub-effects.
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum ESubEffect { HumanMask, BlendWithMask, BoxBlur, SubEffectCount };

    void RenderBoxBlur(IVxVideoFrame* source, IVxVideoFrame* destination, float radius);
    void RenderHumanMask(IVxVideoFrame* source, IVxVideoFrame* destination, std::uint32_t maskType,
        CVxRefCountedObjBase* landmarks);
    // destination = source - destination, clamped by the 8-bit destination.
    bool DrawMaskSubtractPass(IVxVideoFrame* source, IVxVideoFrame* destination);
    bool DrawHighlightPass(std::uint32_t variant, IVxVideoFrame* current, IVxVideoFrame* detail,
        IVxVideoFrame* blurred, IVxVideoFrame* target, float mixIntensity);

    CVxGpuPipelineVariants m_highlightPipelines;
    // Only its 8-bit variant: the masks stay 8-bit so that their difference clamps at 0.
    CVxGpuPipelineVariants m_subtractPipelines;
    CVxRefPtr<CQelSampler> m_copySampler;
    std::array<CVxRefPtr<CQelSampler>, 3> m_passSamplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
    std::array<CVxComPtr<IVxVideoEffect>, SubEffectCount> m_subEffects;
};
