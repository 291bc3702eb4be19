#pragma once

#include "CVxKaleidoscopeEffect_p.h"

// "kaleido radial": a fan of mirrored wedge pairs about one centre, every wedge showing the re-framed
// picture's first wedge. No slices, or a zoom that is not positive, leaves the input.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxKaleidoRadial : public CVxKaleidoscopeEffect {
public:
    CVxKaleidoRadial();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    SVxKaleidoMesh BuildMesh(const SVxKaleidoFrame& frame, IVxEffectSettings* settings) override;
};
