#pragma once

#include "CVxKaleidoscopeEffect_p.h"

// "kaleido": a honeycomb of regular hexagons, each of its six triangles showing the same triangle
// of the re-framed picture, alternately mirrored. A zoom that is not positive leaves the input.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxKaleido : public CVxKaleidoscopeEffect {
public:
    CVxKaleido();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    SVxKaleidoMesh BuildMesh(const SVxKaleidoFrame& frame, IVxEffectSettings* settings) override;
};
