#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "fill color": each pixel's chroma replaced by a fill colour's, keeping its luma (with "Fill Luma"
// the luma rescaled so that the frame's mean luma becomes the fill colour's), or with "Ignore
// Texture" the flat fill colour through the frame's alpha; the fill alpha scales the output alpha,
// and "Inverse" inverts the input alpha first.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxFillColor : public CVxSinglePassGpuEffect {
public:
    CVxFillColor();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;

private:
    // What scales the luma so that the input's mean luma becomes 1; 1 when it cannot be measured
    // or is 0.
    float MeanLumaFactor(IVxVideoFrame* input);

    CVxRefPtr<CQelSampler> m_linearSampler;
};
