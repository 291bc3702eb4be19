#pragma once

#include "VxUnknown.h"

class IVxAudioEffect;
class IVxAudioSamplesAllocator;

// {E5F6E736-3C11-4A73-A00F-32BD25A7FB49}
inline constexpr IID IID_IVxAudioEffectResourceManager
    = { 0xE5F6E736, 0x3C11, 0x4A73, { 0xA0, 0x0F, 0x32, 0xBD, 0x25, 0xA7, 0xFB, 0x49 } };

// What the audio effects of one rendering component share: its sample allocator and the internal
// copier and mixer, made on first request. Used by one thread at a time, without locks. Getters
// give a new reference.
class IVxAudioEffectResourceManager : public IUnknown {
public:
    virtual VxResult GetAudioSamplesAllocator(IVxAudioSamplesAllocator** out) = 0;
    virtual VxResult GetAudioCopier(IVxAudioEffect** out) = 0;
    virtual VxResult GetAudioMixer(IVxAudioEffect** out) = 0;

protected:
    ~IVxAudioEffectResourceManager() = default;
};

// A new manager over the allocator, with one reference in *out.
VxResult CreateAudioEffectResourceManager(IVxAudioSamplesAllocator* allocator, IVxAudioEffectResourceManager** out);
