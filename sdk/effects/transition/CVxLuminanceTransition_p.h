#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxMaskMixPass_p.h"
#include "VxGpuPass_p.h"

// "luminance transition": input 1 takes the place of input 0 in the order of input 0's luma, the
// darkest parts first (the brightest with "Inverse"). A mask of input 0's luma against the progress
// is drawn into a frame of its own, blurred by "gaussian blur" (by name, at the blur radius plus 1)
// and the two inputs mixed through it: input 0 where it is 1, input 1 where it is 0. Whatever cannot
// be had on the way (frames, the blur, its settings) leaves input 0 in the output.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLuminanceTransition : public CVxBuiltinGpuEffect {
public:
    CVxLuminanceTransition();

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
    bool EnsurePipelines(std::uint32_t variant);
    // The mask of input 0 into the mask frame, cleared first so that nothing older mixes in; false
    // when the frames have no textures.
    bool DrawMask(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* mask, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_maskPipelines;
    // Input 1 where the blurred mask is 0, input 0 where it is 1.
    CVxMaskMixPass m_blend;
    CVxRefPtr<CQelSampler> m_maskSampler;
    CVxRefPtr<CQelBuffer> m_maskUniforms;
};
