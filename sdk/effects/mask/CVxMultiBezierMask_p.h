#pragma once

#include "CVxBezierMaskPainter_p.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxMultiBezierMaskInfo.h"

// "multi bezier mask": a list of Bezier masks, each feathered, grown or shrunk and scaled by its
// opacity, combined one after the other by their blend modes into one mask; either the output
// itself or, with "Apply Mask", the alpha of input 0 through "set alpha". An empty list gives a
// transparent mask.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMultiBezierMask : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // False when a frame or a pass could not be had.
    bool DrawMasks(const std::vector<SVxBezierMaskEntry>& masks, IVxVideoFrame* target);
    // One mask alone into the target, inverted when asked (1 - opacity x coverage).
    bool DrawMaskEntry(const SVxBezierMaskEntry& mask, bool invert, IVxVideoFrame* target);

    CVxBezierMaskPainter m_painter;
};
