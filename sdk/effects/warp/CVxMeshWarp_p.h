#pragma once

#include "CVxPatchWarpEffect_p.h"

// "mesh warp": the input deformed through a grid of up to 64 Bezier patches over a reference
// rectangle, each patch as the corner pin's smooth Bezier form. Without an info, with one that is
// not usable (no units, more than 64, or fewer than its rows and columns ask for) or on a device
// without uniform buffers, the input passes through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMeshWarp : public CVxPatchWarpEffect {
public:
    CVxMeshWarp();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
};
