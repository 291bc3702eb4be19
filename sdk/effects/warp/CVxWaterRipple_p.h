#pragma once

#include "CVxImageTextureCache.h"
#include "CVxSinglePassGpuEffect_p.h"

#include <memory>

// "water ripple": with a pattern image, one ring spreading from the frame centre every 1.2 seconds
// whose refraction the pattern's heights shape; without one (or with one that cannot be read), the
// heart-river look of six ripples that die out 2.88 seconds after render time 0, their refraction
// moving the picture and their heights shading it. The output is 1.36 times the input's width and
// height about the same centre.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxWaterRipple : public CVxSinglePassGpuEffect {
public:
    CVxWaterRipple();

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    std::size_t StageFor(IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
    void AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;

private:
    std::unique_ptr<CVxImageTextureCache> m_patterns;
    // The pattern of the frame being drawn, or null for the heart-river look.
    CVxRefPtr<CQelTexture> m_pattern;
};
