#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"
#include "VxPixelMotion_p.h"

// "pixel motion blur": a clip that a 2D transform moves, scales and turns, blurred along the path
// each pixel travels between the previous frame's transform and the current one. The corners'
// motions span a motion field over a padded copy of the input, which the blur pass works out at
// each tap, the copy is blurred along it, and "gpu_transform2d" places the result with the current
// transform.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPixelMotionBlur : public CVxBuiltinGpuEffect {
public:
    CVxPixelMotionBlur();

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
    // A frame like the output in pixel format, at the position, with the input's ratios.
    VxResult NewFrame(IVxVideoFrame* input, IVxVideoFrame* output, const SVxImagePosition& position,
        CVxComPtr<IVxVideoFrame>* frame);
    // The source inside the window (u0, u1, v0, v1) of the target's texture coordinates, times the
    // opacity; transparent outside.
    bool DrawPaddedCopy(IVxVideoFrame* source, IVxVideoFrame* target, const std::array<float, 4>& window, float opacity);
    bool DrawBlur(IVxVideoFrame* copy, const SVxCornerMotions& motions, IVxVideoFrame* target);
    // "gpu_transform2d" with the current transform, from the frame into the output.
    VxResult PlaceWithTransform(IVxVideoFrame* frame, const SVxPixelMotionParams& params, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_copyPipelines;
    CVxGpuPipelineVariants m_blurPipelines;
    CVxRefPtr<CQelSampler> m_copySampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
