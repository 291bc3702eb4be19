#include "CVxMaskCompositor_p.h"

#include "CVxFloatArray.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMaskBlendModes_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

std::vector<SVxMaskCompositorEntry> VxCollectMaskEntries(IVxEffectSettings* settings, std::uint32_t inputCount)
{
    std::uint32_t modeCount = 0;
    const CVxFloatArray* opacities = nullptr;
    CVxRefPtr<CVxRefCountedObjBase> held;
    if (settings) {
        modeCount = settings->GetIntArrayCount(-100);
        CVxRefCountedObjBase* object = nullptr;
        settings->GetObjectParam(100, &object);
        held.reset(object);
        opacities = dynamic_cast<const CVxFloatArray*>(object);
    }
    std::vector<SVxMaskCompositorEntry> entries;
    for (std::uint32_t i = 0; i < inputCount; ++i) {
        SVxMaskCompositorEntry entry;
        entry.input = i;
        if (i < modeCount)
            entry.mode = std::int32_t(settings->GetIntArrayElement(-100, i));
        if (opacities && i < opacities->values().size())
            entry.opacity = opacities->values()[i];
        if (entry.mode != VxMaskBlendNone)
            entries.push_back(entry);
    }
    return entries;
}

bool CVxMaskCompositor::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return false;
}

void CVxMaskCompositor::PrepareRenderObjects()
{
    m_passes.Prepare();
}

VxResult CVxMaskCompositor::InitGpuObjects(CQelContext&)
{
    m_passes.Init();
    return VxResultSuccess;
}

void CVxMaskCompositor::ReleaseRenderer()
{
    m_passes.Release();
}

VxResult CVxMaskCompositor::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    m_passes.Begin(resourceManager(), std::uint32_t(IsHalfFloatGpuFrame(output)));
    const std::vector<SVxMaskCompositorEntry> entries = VxCollectMaskEntries(settings, count);
    if (entries.empty()) {
        const float full[4] = { 1, 1, 1, 1 };
        VxFillGpuFrame(output, full);
        return VxResultSuccess;
    }
    // No older picture shows where the masks could not be combined.
    const auto undrawn = [&] {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    };
    // The first mask is read as the masks so far of the first chain pass; each pass blends up to
    // kVxMaskChainSteps more, the last one into the output.
    const SVxMaskCompositorEntry& first = entries[0];
    SVxMasksSoFar soFar { inputs[first.input], first.opacity, first.mode == VxMaskBlendSubtract };
    if (entries.size() == 1)
        return m_passes.DrawFirstMask(soFar.frame, output, soFar.opacity, soFar.subtract) ? VxResultSuccess : undrawn();
    CVxComPtr<IVxVideoFrame> drawnSoFar;
    for (std::size_t next = 1; next < entries.size();) {
        std::vector<SVxMaskChainStep> steps;
        for (; next < entries.size() && steps.size() < kVxMaskChainSteps; ++next)
            steps.push_back({ inputs[entries[next].input], entries[next].mode, entries[next].opacity });
        CVxComPtr<IVxVideoFrame> combined;
        if (next < entries.size())
            VxAllocateIntermediateFrame(resourceManager(), output, &combined);
        else
            combined = VxHeldFrame(output);
        if (!combined || !m_passes.DrawChain(soFar, steps, combined.get()))
            return undrawn();
        drawnSoFar = combined;
        soFar = { drawnSoFar.get() };
    }
    return VxResultSuccess;
}
