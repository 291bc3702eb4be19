#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "pixel gap fill": every second texel of a one-texel checkerboard turned black, alpha kept, so the
// picture looks seen through a grid. No parameters; the pattern stays put from frame to frame.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPixelGapFill : public CVxSinglePassGpuEffect {
public:
    CVxPixelGapFill();

protected:
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
