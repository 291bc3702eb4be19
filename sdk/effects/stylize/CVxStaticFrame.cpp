/*
 * Shows a still held in the context instead of the live input from a start time on. RenderEffect
 * allocates the still when there is none, turns the render time into milliseconds and asks
 * VxStaticFrameCaptures whether to redraw the still from the input. The output is then drawn from
 * the still, through the same DrawFrame. The times and the still live in the context, the two
 * samplers in the effect, so InitGpuObjects has to come before a render.
 */
#include "CVxStaticFrame_p.h"

#include "CQelContext.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxStaticFrameContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"

#include <cstdlib>

// Captures when nothing was captured yet, during the first frameInterval after the start, or,
// unless dontRepeat is set, more than interval away from the last capture. With start 1000,
// frameInterval 80, interval 500 and a last capture at 1060, time 1070 captures (70 < 80), 1500
// does not (440 away) and 1561 does (501 away).
bool VxStaticFrameCaptures(const SVxStaticFrameTimes& times)
{
    const std::int64_t elapsed = times.now - times.start;
    // Seeking back by more than the interval refreshes too.
    return times.lastCapture < 0 || elapsed < times.frameInterval
        || (!times.dontRepeat && std::llabs(times.now - times.lastCapture) > times.interval);
}

bool CVxStaticFrame::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // With repeats switched off, an interval of 0 still has to render, because the still then
    // freezes after the opening window.
    return !settings->GetBooleanParam(400) && settings->GetIntParam(200) == 0;
}

void CVxStaticFrame::PrepareRenderObjects()
{
    if (resourceManager() && resourceManager()->GetDrawingPrograms())
        resourceManager()->GetDrawingPrograms()->GetCopyProgram(0);
}

VxResult CVxStaticFrame::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxStaticFrame::ReleaseRenderer()
{
    m_nearestSampler.reset();
    m_linearSampler.reset();
}

void CVxStaticFrame::DrawFrame(IVxVideoFrame* source, IVxVideoFrame* target)
{
    SVxImagePosition from {};
    SVxImagePosition to {};
    if (source->GetImagePosition(&from) < 0 || target->GetImagePosition(&to) < 0)
        return;
    // Equal sizes map texel to pixel, so nearest sampling copies exactly; a resize needs the
    // linear sampler.
    const bool sameSize = from.width == to.width && from.height == to.height;
    VxDrawCopy(resourceManager()->GetDrawingPrograms(), source->GetTexture(), target->GetTexture(), to.width,
        to.height, std::uint32_t(IsHalfFloatGpuFrame(target)), sameSize ? m_nearestSampler.get() : m_linearSampler.get());
}

VxResult CVxStaticFrame::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    auto* state = static_cast<CVxStaticFrameContext*>(context);
    // Without a context there is nowhere to hold a still, so the live input is shown and the frame
    // counts as rendered.
    if (!state) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    if (!CQelContext::GetCurrent() || !VxHasDrawPrograms(resourceManager())) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    if (!state->heldFrame) {
        SVxFrameGeometry geometry = VxFrameGeometryOf(output);
        geometry.displayRotation = 0;
        // The still takes the output's depth, so a half-float picture is not cut to 8 bits while
        // it is held.
        const int format = IsHalfFloatGpuFrame(output) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
        const VxResult result = VxAllocateGpuFrame(resourceManager(), format, geometry, &state->heldFrame);
        if (result < 0 || !state->heldFrame) {
            state->heldFrame.reset();
            CopyGpuVideoFrame(inputs[0], output, resourceManager());
            return result < 0 ? result : VxResultFailure;
        }
    }
    const std::int64_t start = settings->GetIntParam(100);
    const std::int64_t interval = settings->GetIntParam(200);
    if (start != state->storedStart || interval != state->storedInterval) {
        state->storedStart = start;
        state->storedInterval = interval;
    }
    std::int64_t current = 0;
    settings->GetTimes(&current, nullptr, nullptr);
    // Whole milliseconds, the unit of the start, the interval and the last capture: 1500999
    // becomes 1500.
    const std::int64_t now = current / 1000;
    // A render exactly at the start goes on to the still.
    if (now - state->storedStart < 0) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    const SVxStaticFrameTimes times { now, state->storedStart, state->storedInterval, settings->GetIntParam(300),
        state->lastCapture, settings->GetBooleanParam(400) };
    // The capture comes before the draw to the output, so a capturing render already shows its new
    // still.
    if (VxStaticFrameCaptures(times)) {
        DrawFrame(inputs[0], state->heldFrame.get());
        state->lastCapture = now;
    }
    DrawFrame(state->heldFrame.get(), output);
    return VxResultSuccess;
}
