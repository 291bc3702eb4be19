#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxImageTextureCache.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <memory>

// "portrait shadow fill": a pattern image painted into the darker tones of the person in the frame.
// "segmentation" by name keeps the person, "midtones" by name makes a mask of the luma band of that,
// and one pass multiplies the pattern (cropped to the frame's aspect ratio) by the shifted mask, a
// colour and an opacity. The output holds only that layer, premultiplied.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPortraitShadowFill : public CVxBuiltinGpuEffect {
public:
    CVxPortraitShadowFill();

protected:
    // Without a person-mask model there is no person to paint: the clip shows as it is.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The person of the input into a new frame like it, then its band mask into another; false
    // when a sub-effect, its settings or context, or a frame is missing, or a step fails.
    bool RenderPersonMask(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* mask);
    bool DrawFill(std::uint32_t variant, IVxVideoFrame* input, CQelTexture* pattern, IVxVideoFrame* mask,
        IVxEffectSettings* settings, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 3> m_samplers;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    // Only the pattern in use.
    std::unique_ptr<CVxImageTextureCache> m_patterns;
    CVxModelNotLoadedNotice m_modelNotice;
};
