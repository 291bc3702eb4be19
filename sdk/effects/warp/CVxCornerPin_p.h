#pragma once

#include "CVxPatchWarpEffect_p.h"

// "corner pin": the input mapped onto a quadrilateral of four freely placed corners, or onto a
// bicubic Bezier patch whose edges bend through two handles per corner; the output grows to the
// shape's bounding box so that corners dragged outside the frame stay in view.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCornerPin : public CVxPatchWarpEffect {
public:
    CVxCornerPin();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
};
