#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxPositionerGpuObjects_p.h"
#include "VxPositionerMeshDraw_p.h"
#include "VxPositionerSlots_p.h"

class IVxEffectSettings;

// "gpu_positioner": places one clip's frame on the output: the background (a colour, a blurred
// cover of the clip or an image), then the clip, masked and animated by its storyboards before its
// transform, fitted into the output and drawn through its 2D transform and crop, multisampled on
// request, or tiled over the whole output, then animated after its transform.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGpuPositioner : public CVxBuiltinGpuEffect {
protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    // Prepares the storyboard contexts of the animations active at the settings' time.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // A blurred cover of the input in the output; false when nothing was drawn.
    VxResult DrawBlurredBackground(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    // The clip, masked and animated before its transform, drawn into the output or, when it is
    // animated after its transform, into a new frame; foreground receives that frame.
    VxResult DrawForeground(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        CVxPositionerSlots& positionerSlots, bool backgroundDrawn, CVxComPtr<IVxVideoFrame>* foreground);
    VxResult DrawTransformed(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, bool fillWithColor, bool blendOver);
    CVxComPtr<IVxVideoEffect> SubEffect(const char* name);
    FVxPositionerSubEffect SubEffects();

    CVxPositionerGpuObjects m_gpu;
};
