/*
 * Declares the audio resource manager, whose three getters each hand out an object that it also
 * keeps a reference to.
 */
#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamplesAllocator.h"

// The one implementation of IVxAudioEffectResourceManager (CreateAudioEffectResourceManager).
class CVxAudioEffectResourceManager : public CVxLightUnknown, public IVxAudioEffectResourceManager {
public:
    // Keeps a reference to the allocator, which must not be null.
    explicit CVxAudioEffectResourceManager(IVxAudioSamplesAllocator* allocator);

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetAudioSamplesAllocator(IVxAudioSamplesAllocator** out) override;
    VxResult GetAudioCopier(IVxAudioEffect** out) override;
    VxResult GetAudioMixer(IVxAudioEffect** out) override;

private:
    // Private, so that outside code cannot delete the object directly and has to release its
    // reference instead.
    ~CVxAudioEffectResourceManager() override;

    // The slot is the member to fill, and the warning is logged when the creation fails.
    VxResult cachedEffect(const char* name, const char* warning, CVxComPtr<IVxAudioEffect>& slot, IVxAudioEffect** out);

    CVxComPtr<IVxAudioSamplesAllocator> m_samplesAllocator;
    // Null until the first request for it, as is the mixer.
    CVxComPtr<IVxAudioEffect> m_audioCopier;
    CVxComPtr<IVxAudioEffect> m_audioMixer;
};
