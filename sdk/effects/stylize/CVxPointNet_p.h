#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxCafTextureCache.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxImageTextureCache.h"
#include "CVxTransform.h"

#include <memory>

// "point net": a screen print. A pattern image (a still, or a ".caf" animation whose frame follows
// the effect time) tiled over the frame shows where its luma reaches the inverted, "Intensity"-scaled
// luma of the frame; everything else turns black. The still in use is the only one the image cache
// keeps.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPointNet : public CVxBuiltinGpuEffect {
public:
    CVxPointNet();

protected:
    // No pattern path leaves the input.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    // A pattern that cannot be loaded leaves a copy of the input and fails the frame.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxRefPtr<CQelTexture> PatternOf(IVxEffectSettings* settings);
    bool RenderPattern(IVxVideoFrame* input, CQelTexture* pattern, IVxVideoFrame* output, IVxEffectSettings* settings);

    // (u, v) to (u, 1 - v): the input seen through it when its rows run the other way from the pattern's.
    CVxTransform m_flip;
    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_patternSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    std::unique_ptr<CVxImageTextureCache> m_images;
    std::unique_ptr<CVxCafTextureCache> m_animations;
};
