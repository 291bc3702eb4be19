#pragma once

#include "CQelSampler.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxHdrPlusLutCache.h"
#include "CVxMatrix4x4.h"
#include "SVxRect.h"

// "gpu_resizer": draws one GPU frame into an output of another size, pixel aspect ratio, proxy
// scale or display rotation, either pixel for pixel in display coordinates or fitted into the
// output (fit inside, fill with pan, stretch), over a background colour, with opacity, mirror,
// RGB gain and the HDR conversion for the output. Lives on the rendering thread of its resource
// manager, with that thread's QELA context current.
class CVxGPUResizer : public CVxBaseGPUVideoEffect {
public:
    CVxGPUResizer();
    ~CVxGPUResizer() override;

protected:
    void PrepareRenderObjects() override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    bool AcceptsRotatedInputs() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The projection of display coordinates into the output and the display rectangle the input's
    // quad covers.
    static void ComputeTransform(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        std::int32_t renderFlags, CVxMatrix4x4* projection, SVxRectF* source);
    VxResult Resize(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, std::int32_t renderFlags);

    CVxRefPtr<CQelSampler> m_nearest;
    CVxRefPtr<CQelSampler> m_linear;
    CVxRefPtr<CQelSampler> m_trilinear;
    CVxRefPtr<CQelSampler> m_curve;
    // Kept until the effect goes, across renderer releases.
    CVxHdrPlusLutCache m_toneMapping;
};
