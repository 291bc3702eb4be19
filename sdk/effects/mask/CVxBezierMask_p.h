#pragma once

#include "CVxBezierMaskPainter_p.h"
#include "CVxBuiltinGpuEffect_p.h"

// "bezier mask": one closed Bezier path as a coverage mask, grown or shrunk, feathered, inverted
// and scaled by its opacity; either the output itself or, with "Apply Mask", the alpha of input 0
// through "set alpha".
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBezierMask : public CVxBuiltinGpuEffect {
protected:
    // Without a path value input 0 passes through; an empty path still renders (transparent).
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // False when the mask could not be drawn complete.
    bool DrawMask(IVxEffectSettings* settings, IVxVideoFrame* mask);

    CVxBezierMaskPainter m_painter;
};
