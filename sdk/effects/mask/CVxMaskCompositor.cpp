#include "CVxMaskCompositor_p.h"

#include "CVxFloatArray.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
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
    CVxComPtr<IVxVideoFrame> soFar;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SVxMaskCompositorEntry& entry = entries[i];
        CVxComPtr<IVxVideoFrame> combined;
        if (i + 1 < entries.size())
            VxAllocateIntermediateFrame(resourceManager(), output, &combined);
        else
            combined = VxHeldFrame(output);
        IVxVideoFrame* mask = inputs[entry.input];
        bool drawn = true;
        if (!combined)
            drawn = false;
        else if (i == 0)
            drawn = m_passes.DrawFirstMask(mask, combined.get(), entry.opacity, entry.mode == VxMaskBlendSubtract);
        else if (entry.mode < VxMaskBlendAdd || entry.mode > VxMaskBlendDifference)
            CopyGpuVideoFrame(soFar.get(), combined.get(), resourceManager());
        else
            drawn = m_passes.DrawBlend(mask, soFar.get(), combined.get(), entry.mode, entry.opacity, false);
        if (!drawn) {
            // No older picture shows where the masks could not be combined.
            VxShowInputInstead(inputs[0], output, resourceManager());
            return VxResultFailure;
        }
        soFar = combined;
    }
    return VxResultSuccess;
}
