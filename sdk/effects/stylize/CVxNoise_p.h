#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxImageTextureCache.h"
#include "CVxTransform.h"
#include "VxGpuPass_p.h"

#include <memory>

// "noise": film grain. A noise layer, at the frame's size divided by the noise scale, is drawn from
// hashes of each pixel's colour, position and the frame's time, optionally smoothed by "bilateral
// filter", and added to the frame in colour or grey where its mask applies; with a texture image
// the frame is first overlaid with it. Whatever stops a render leaves input 0 in the output and
// fails it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxNoise : public CVxBuiltinGpuEffect {
public:
    CVxNoise();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    VxResult RenderLayers(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    bool RenderNoisePass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* noise, IVxEffectSettings* settings,
        float gain);
    bool RenderBlendPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* noise, IVxVideoFrame* output,
        IVxEffectSettings* settings, float gain);
    CVxRefPtr<CQelTexture> TextureOf(const CVxString& path);

    CVxGpuPipelineVariants m_noise;
    CVxGpuPipelineVariants m_blend;
    CVxGpuPipelineVariants m_blendWithTexture;
    std::array<CVxRefPtr<CQelSampler>, 3> m_nearestSamplers;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelSampler> m_repeatingSampler;
    CVxRefPtr<CQelBuffer> m_noiseUniforms;
    CVxRefPtr<CQelBuffer> m_blendUniforms;
    CVxRefPtr<CQelBuffer> m_blendWithTextureUniforms;
    CVxTransform m_flip;
    std::unique_ptr<CVxImageTextureCache> m_images;
};
