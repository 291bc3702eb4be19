/*
 * Shares one samples allocator and, made on first request, one copier and one mixer effect. Both
 * effect getters go through cachedEffect, which creates an effect with that allocator, keeps it in
 * a member and gives each caller a reference of its own.
 */
#include "CVxAudioEffectResourceManager_p.h"

#include "CVxMessageLogger.h"
#include "VxBuiltinEffects.h"

CVxAudioEffectResourceManager::CVxAudioEffectResourceManager(IVxAudioSamplesAllocator* allocator)
    : m_samplesAllocator(allocator)
{
    // This is the reference that m_samplesAllocator gives back when it is destroyed.
    allocator->AddRef();
}

// The mixer and the copier go before the allocator they were made with.
CVxAudioEffectResourceManager::~CVxAudioEffectResourceManager()
{
    m_audioMixer.reset();
    m_audioCopier.reset();
}

VxResult CVxAudioEffectResourceManager::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioEffectResourceManager))
        return VxGetInterface(static_cast<IVxAudioEffectResourceManager*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxAudioEffectResourceManager::GetAudioSamplesAllocator(IVxAudioSamplesAllocator** out)
{
    // The caller must release what it receives, as the reference added below belongs to it.
    if (!out)
        return VxResultNullPointer;
    *out = m_samplesAllocator.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxAudioEffectResourceManager::cachedEffect(
    const char* name, const char* warning, CVxComPtr<IVxAudioEffect>& slot, IVxAudioEffect** out)
{
    if (!out)
        return VxResultNullPointer;
    // A slot is filled only after a successful creation, so a failed one is tried again on the
    // next request.
    if (!slot) {
        IVxAudioEffect* created = nullptr;
        const VxResult result = CreateBuiltinAudioEffect(name, m_samplesAllocator.get(), &created);
        if (result < 0) {
            CVxMessageLogger().warning("%s", warning);
            return result;
        }
        // The slot takes over the reference from the creation; the AddRef below is for the caller.
        slot.reset(created);
    }
    *out = slot.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxAudioEffectResourceManager::GetAudioCopier(IVxAudioEffect** out)
{
    return cachedEffect("audio_copier", "Failed to created audio copier effect!", m_audioCopier, out);
}

VxResult CVxAudioEffectResourceManager::GetAudioMixer(IVxAudioEffect** out)
{
    return cachedEffect("audio_mixer", "Failed to created audio mixer effect!", m_audioMixer, out);
}

VxResult CreateAudioEffectResourceManager(IVxAudioSamplesAllocator* allocator, IVxAudioEffectResourceManager** out)
{
    // Checked before construction, because the constructor calls the allocator at once.
    if (!allocator || !out)
        return VxResultNullPointer;
    *out = new CVxAudioEffectResourceManager(allocator);
    return VxResultSuccess;
}
