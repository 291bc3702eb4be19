#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "liquefaction": the picture pushed radially away from a point ("out") or drawn towards it ("in")
// over the whole frame. Any other type passes the input through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLiquefaction : public CVxSinglePassGpuEffect {
public:
    CVxLiquefaction();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
