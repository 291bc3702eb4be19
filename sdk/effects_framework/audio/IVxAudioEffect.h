#pragma once

#include "SVxEffectInfo.h"
#include "VxUnknown.h"

#include <cstdint>
#include <vector>

class IVxAudioSamples;
class IVxEffectContext;
class IVxEffectDescriptor;
class IVxEffectSettings;

// {6ED93624-D098-45BB-B828-CE4D27CD433A}
inline constexpr IID IID_IVxAudioEffect
    = { 0x6ED93624, 0xD098, 0x45BB, { 0xB8, 0x28, 0xCE, 0x4D, 0x27, 0xCD, 0x43, 0x3A } };

// An audio effect instance, bound at creation to its descriptor and a sample allocator. It runs on
// the thread that renders audio for a request. Every operation checks its sample buffers before the
// effect sees them (CVxBaseAudioEffect).
class IVxAudioEffect : public IUnknown {
public:
    virtual VxResult GetEffectDescriptor(IVxEffectDescriptor** out) = 0;
    virtual VxResult GetEffectInfo(SVxEffectInfo* out) = 0;
    virtual VxResult CreateEffectSettings(IVxEffectSettings** out) = 0;
    // VxResultNotImplemented for effects without contexts.
    virtual VxResult CreateEffectContext(IVxEffectContext** out) = 0;
    // True when the output would be input *passIndex unchanged.
    virtual bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex)
        = 0;
    // VxSampleFormat codes.
    virtual void GetSupportedSampleFormats(std::vector<std::int32_t>* out) = 0;
    virtual void GetSupportedChannelCounts(std::vector<std::int32_t>* out) = 0;
    // A new buffer with one reference in *out.
    virtual VxResult Render(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out)
        = 0;
    // The samples a context still holds at the end of its use, or null.
    virtual void Flush(IVxEffectContext* context, void* argument, IVxAudioSamples** out) = 0;
    virtual void Reserved() = 0;

protected:
    ~IVxAudioEffect() = default;
};
