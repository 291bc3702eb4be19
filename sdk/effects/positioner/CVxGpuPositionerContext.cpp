#include "CVxGpuPositionerContext_p.h"

#include "IVxEffectDescriptor.h"

namespace {

const char kStoryboard3D[] = "storyboard3d";

} // namespace

CVxGpuPositionerContext::CVxGpuPositionerContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxGpuPositionerContext::~CVxGpuPositionerContext() = default;

IVxEffectContext* CVxGpuPositionerContext::SlotContext(int slot, const CVxByteArray& subEffectName)
{
    const bool is3D = subEffectName == kStoryboard3D;
    const auto found = m_slotContexts.find(slot);
    if (found != m_slotContexts.end()) {
        if (found->second.is3D == is3D)
            return found->second.context.get();
        found->second.context->Cleanup(nullptr, nullptr, nullptr);
        m_slotContexts.erase(found);
    }
    IVxEffectDescriptor* ownDescriptor = nullptr;
    GetEffectDescriptor(&ownDescriptor);
    const CVxComPtr<IVxEffectDescriptor> positioner(ownDescriptor);
    if (!positioner)
        return nullptr;
    IVxEffectDescriptor* madeDescriptor = nullptr;
    positioner->GetSubEffectDescriptor(subEffectName, &madeDescriptor);
    const CVxComPtr<IVxEffectDescriptor> storyboard(madeDescriptor);
    IVxEffectContext* made = nullptr;
    if (!storyboard || storyboard->CreateEffectContext(false, &made) < 0 || !made)
        return nullptr;
    SSlotContext& entry = m_slotContexts[slot];
    entry.context.reset(made);
    entry.is3D = is3D;
    return made;
}

void CVxGpuPositionerContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    for (auto& [slot, entry] : m_slotContexts)
        entry.context->Reset(argument1, argument2, argument3);
}

void CVxGpuPositionerContext::OnCleanup(void* argument1, void* argument2, void* argument3)
{
    for (auto& [slot, entry] : m_slotContexts)
        entry.context->Cleanup(argument1, argument2, argument3);
}

void CVxGpuPositionerContext::OnReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    for (auto& [slot, entry] : m_slotContexts)
        entry.context->ReleaseCachedResources(argument1, argument2, argument3);
}
