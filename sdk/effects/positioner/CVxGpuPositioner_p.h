#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxPositionerGpuObjects_p.h"
#include "VxPositionerMeshDraw_p.h"

class IVxEffectSettings;

// "gpu_positioner": places one clip's frame on the output: the background (a colour, or a blurred
// cover of the clip), then the clip fitted into the output and drawn through its 2D transform and
// crop, multisampled on request, or tiled over the whole output. Animation slots, the background
// image and the mask need effects that do not exist yet; their parameters are not read.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGpuPositioner : public CVxBuiltinGpuEffect {
protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // A blurred cover of the input in the output; false when nothing was drawn.
    VxResult DrawBlurredBackground(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    VxResult DrawForeground(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, bool backgroundDrawn);
    // The sub-effect the framework attached under the name, else the resource manager's own.
    CVxComPtr<IVxVideoEffect> SubEffect(const char* name);

    CVxPositionerGpuObjects m_gpu;
};
