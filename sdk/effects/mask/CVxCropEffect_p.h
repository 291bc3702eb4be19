#pragma once

#include "CVxBuiltinGpuEffect_p.h"

// "crop": the part of input 0 inside a rectangle given in display units, moved into the output with
// one texture copy. The output is the window's size unless the settings keep input 0's position;
// then the window lands in the output's top-left corner and the rest is transparent, as is all of
// an output whose window misses the picture.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCropEffect : public CVxBuiltinGpuEffect {
protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
};
