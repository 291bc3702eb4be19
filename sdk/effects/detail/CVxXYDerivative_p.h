#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "xy derivative": each pixel replaced by its structure tensor, the products of its horizontal and
// vertical Sobel gradients over the colour channels: (gx.gx, gx.gy, (gy.gy + 1) / 2, 1). The
// neighbours' coordinates are worked out per vertex; an input of another size than the output is
// read through the linear sampler.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxXYDerivative : public CVxSinglePassGpuEffect {
public:
    CVxXYDerivative();

protected:
    // Linear for an input whose size WriteUniforms found to differ from the output's.
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;

private:
    // Of the frame being drawn: the block is written before the input's sampler is chosen.
    bool m_inputResized = false;
};
