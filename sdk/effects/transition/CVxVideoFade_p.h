#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "video fade": the cross-fade from input 0 to input 1 by the progress parameter, each input drawn
// where its own rectangle lies in the output (the union of the two). The first draw writes input 0
// weighted by 1 - progress, the second adds input 1 weighted by progress, so two opaque inputs stay
// opaque all through the fade; output pixels neither input covers are transparent.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxVideoFade : public CVxBuiltinGpuEffect {
protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The draw of one input: 0 writes, 1 adds.
    struct SLayer {
        explicit SLayer(bool adds);
        CVxGpuPipelineVariants pipelines;
        CVxRefPtr<CQelSampler> sampler;
        CVxRefPtr<CQelBuffer> vertices;
        CVxRefPtr<CQelBuffer> uniforms;
    };

    bool EnsurePipelines(std::uint32_t variant);
    // Fills the layer's buffers for its input and returns its draw.
    SVxGpuDraw PrepareLayer(SLayer& layer, IVxVideoFrame* input, const SVxRectF& outputRect, float weight,
        bool preMultiply, float gain, std::uint32_t variant);

    std::array<SLayer, 2> m_layers { SLayer(false), SLayer(true) };
};
