/*
 * Draws a list of bezier masks, combining them one after another into a single mask, and either
 * outputs that mask or applies it to the input as alpha. The painter supplies the temporary frames
 * and the drawing passes, and Begin has to tie it to the current output before it is used for a
 * frame. DrawMasks folds the list from first to last, with DrawMaskEntry rendering each shape.
 */
#include "CVxMultiBezierMask_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxApplyMask_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxMaskBlendModes_p.h"
#include "VxUndrawnOutput_p.h"

bool CVxMultiBezierMask::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    const CVxRefPtr<CVxRefCountedObjBase> masks(object);
    *passIndex = 0;
    // Only a missing object passes the input through. An object with an empty list still renders,
    // as a cleared mask.
    return !masks;
}

void CVxMultiBezierMask::PrepareRenderObjects()
{
    m_painter.Prepare();
}

VxResult CVxMultiBezierMask::InitGpuObjects(CQelContext&)
{
    return m_painter.Init() ? VxResultSuccess : VxResultFailure;
}

void CVxMultiBezierMask::ReleaseRenderer()
{
    m_painter.Release();
}

VxResult CVxMultiBezierMask::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    m_painter.Begin(videoEffect(), resourceManager(), creationFlag(), output);
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    // Keeps the object alive while info and its mask list are in use.
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    // An object of another type gives null here and is treated as an empty list.
    const auto* info = dynamic_cast<const CVxMultiBezierMaskInfo*>(object);
    const std::vector<SVxBezierMaskEntry> none;
    // When off, the mask itself is the result and is drawn straight into the output; when on, it
    // needs a frame of its own to be applied from.
    const bool apply = settings->GetBooleanParam(200);
    const CVxComPtr<IVxVideoFrame> mask = apply ? m_painter.NewMaskFrame() : VxHeldFrame(output);
    // Whatever stops the masks, the output shows the input rather than an older picture.
    if (!mask || !DrawMasks(info ? info->masks() : none, mask.get())
        || (apply && !VxApplyMaskAsAlpha(videoEffect(), resourceManager(), creationFlag(), inputs[0], mask.get(), output))) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxMultiBezierMask::DrawMasks(const std::vector<SVxBezierMaskEntry>& masks, IVxVideoFrame* target)
{
    if (masks.empty()) {
        VxClearGpuFrame(target);
        return true;
    }
    CVxComPtr<IVxVideoFrame> soFar;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const SVxBezierMaskEntry& mask = masks[i];
        // Only the last step writes the target: of three masks, the first two results go to
        // temporary frames. No step therefore reads the frame it writes.
        const CVxComPtr<IVxVideoFrame> combined
            = i + 1 == masks.size() ? VxHeldFrame(target) : m_painter.NewMaskFrame();
        if (!combined)
            return false;
        // Subtract and flag cancel each other: subtract alone inverts, flag alone inverts, both
        // together draw the plain shape.
        if (i == 0) {
            // A first mask that subtracts cuts itself out of a full mask.
            if (!DrawMaskEntry(mask, mask.flag != (mask.mode == VxMaskBlendSubtract), combined.get()))
                return false;
        } else if (mask.mode < VxMaskBlendAdd || mask.mode > VxMaskBlendDifference) {
            // "None" and modes without a program leave the masks so far as they are.
            CopyGpuVideoFrame(soFar.get(), combined.get(), resourceManager());
        } else {
            // Drawn uninverted, since the blend receives the flag and deals with it there.
            const CVxComPtr<IVxVideoFrame> drawn = m_painter.NewMaskFrame();
            if (!drawn || !DrawMaskEntry(mask, false, drawn.get())
                || !m_painter.Passes().DrawBlend(drawn.get(), { soFar.get() }, combined.get(), mask.mode, 1.0f, mask.flag))
                return false;
        }
        soFar = combined;
    }
    return true;
}

bool CVxMultiBezierMask::DrawMaskEntry(const SVxBezierMaskEntry& mask, bool invert, IVxVideoFrame* target)
{
    // Reached for a first mask only; it starts the fold from an empty mask, whatever invert says.
    if (mask.mode == VxMaskBlendNone) {
        VxClearGpuFrame(target);
        return true;
    }
    // The shape borrows the node list, so the entry has to outlive the drawing.
    SVxMaskShape shape;
    shape.nodes = &mask.nodes;
    shape.featherX = mask.blurRadius1;
    shape.featherY = mask.blurRadius2;
    shape.expansion = mask.expansion;
    shape.opacity = mask.opacity;
    const CVxComPtr<IVxVideoFrame> drawn = m_painter.DrawShape(shape, target, !invert);
    if (!drawn)
        return false;
    // The shape may come back in a frame other than the target; it is then inverted into the
    // target.
    return drawn.get() == target || m_painter.Passes().DrawInverse(drawn.get(), target, 1.0f, true);
}
