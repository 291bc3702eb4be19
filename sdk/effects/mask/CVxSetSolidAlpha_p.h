#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "set solid alpha": every channel of the premultiplied input times one opacity. It always draws,
// also at opacity 1, so that the output is a frame of its own.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSetSolidAlpha : public CVxSinglePassGpuEffect {
public:
    CVxSetSolidAlpha();

protected:
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
