#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

class CVxCarMotionBlurContext;

// "car motion blur": footage from a moving vehicle zoom-blurred ("zoom blur") everywhere but a
// central region that stayed still over the last eight frames. The still region is found on 30 %
// copies kept in the context, scaled up to half the frame's size and spread ("inflation") there,
// and softened ("gaussian blur") at a quarter of it into the mask through which "blend with mask"
// mixes the blurred frame over the input. Whatever stops a render leaves input 0 in the output and fails it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCarMotionBlur : public CVxBuiltinGpuEffect {
public:
    CVxCarMotionBlur();

protected:
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool RenderBlur(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        CVxCarMotionBlurContext* history);
    // The source drawn into a new frame of that size with linear filtering; null when it cannot be.
    CVxComPtr<IVxVideoFrame> RenderScaledCopy(std::uint32_t variant, IVxVideoFrame* source, std::uint32_t width,
        std::uint32_t height);
    // 0 on still pixels of the central ellipse, 1 elsewhere.
    bool RenderMaskPass(std::uint32_t variant, IVxVideoFrame* mask, const CVxCarMotionBlurContext& history);
    bool RenderSoftMask(IVxVideoFrame* stillness, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* mask);

    CVxGpuPipelineVariants m_mask;
    std::array<CVxRefPtr<CQelSampler>, 8> m_historySamplers;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
