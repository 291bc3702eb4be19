#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "line refiner": line art redrawn as clean lines. The strokes are smoothed along their own direction
// ("tangent field" by name, worked out at most 640 pixels wide or high), turned into lines of a colour
// or of a gradient ("shape" by name) on white or transparent, then thinned or thickened along x. The
// output grows by three pixels of the frame on every side.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLineRefinerEffect : public CVxBuiltinGpuEffect {
public:
    CVxLineRefinerEffect();

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The frame the strokes are read from: input 0 halved until its larger side is at most 640, or
    // stored bottom-up like the passes' frames. Null when a frame cannot be made or drawn.
    CVxComPtr<IVxVideoFrame> ColourSource(IVxVideoFrame* input, IVxVideoFrame* output);
    CVxComPtr<IVxVideoFrame> ScaledCopy(IVxVideoFrame* source, IVxVideoFrame* output, const SVxImagePosition& position);
    bool DrawLineIntegral(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* tangents,
        IVxVideoFrame* gradient, bool isGradient, IVxEffectSettings* settings, IVxVideoFrame* target);
    bool DrawShrink(std::uint32_t variant, IVxVideoFrame* lines, IVxEffectSettings* settings, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_licPipelines;
    CVxGpuPipelineVariants m_shrinkPipelines;
    CVxRefPtr<CQelSampler> m_colourSampler;
    CVxRefPtr<CQelSampler> m_tangentSampler;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelBuffer> m_licUniforms;
    CVxRefPtr<CQelBuffer> m_shrinkUniforms;
};
