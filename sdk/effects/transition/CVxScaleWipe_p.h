#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "scale wipe": a straight line at an angle through a centre point splits the picture; one side
// stays, the other is stretched away from the line, quadratically more the farther from it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxScaleWipe : public CVxSinglePassGpuEffect {
public:
    CVxScaleWipe();

protected:
    // Any stretch up to 0.001, negative ones included, leaves the input as it is.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
