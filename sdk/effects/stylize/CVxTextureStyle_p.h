#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxImageTextureCache.h"
#include "CVxTransform.h"

#include <memory>

// "texture style": the brightness variations of an image file (paper, canvas, grain) added to the
// frame's colours with an adjustable strength, the image magnified by "Tex Scale". The image stays
// loaded while its path does; the cache holds only the one in use.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxTextureStyle : public CVxBuiltinGpuEffect {
public:
    CVxTextureStyle();

protected:
    // No strength or no image path leaves the input as it is.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    // An image that cannot be loaded leaves a copy of the input and fails the frame.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // (u, v) to (u, 1 - v): the input seen through it when its rows run the other way from the image's.
    CVxTransform m_flip;
    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    std::unique_ptr<CVxImageTextureCache> m_images;
};
