#pragma once

#include "CVxVariant.h"
#include "SVxAudioPlanes.h"
#include "VxUnknown.h"

#include <cstdint>

// {4E24ADA6-E8BF-40ED-AF6B-9736DAB376E2}
inline constexpr IID IID_IVxAudioSamples
    = { 0x4E24ADA6, 0xE8BF, 0x40ED, { 0xAF, 0x6B, 0x97, 0x36, 0xDA, 0xB3, 0x76, 0xE2 } };

// A buffer of audio samples as it moves through the SDK: decoded by a reader, mixed by the audio
// source, played by the audio output, written by the file writer. Its format (VxSampleFormat),
// rate, capacity and channel count are fixed by its maker; the actual count, stream time,
// properties and attachments may change while it is passed along, each accessor atomic. Samples
// carry no lock: the producer finishes writing before it hands the buffer on.
class IVxAudioSamples : public IUnknown {
public:
    virtual int GetSampleFormat() = 0;
    // In Hz.
    virtual int GetSampleRate() = 0;
    // Capacity in samples per channel.
    virtual int GetMaxSampleCount() = 0;
    virtual int GetChannelCount() = 0;
    virtual VxResult GetDataPlanes(SVxAudioPlanes* out) = 0;
    // Samples per channel held; more than the capacity gives VxResultInvalidArgument.
    virtual VxResult SetActualSampleCount(std::uint32_t count) = 0;
    virtual int GetActualSampleCount() = 0;
    // Microseconds; VxNoStreamTime when unset.
    virtual VxResult SetStreamTime(std::int64_t time) = 0;
    virtual std::int64_t GetStreamTime() = 0;
    // Named values; a missing name reads as an invalid variant.
    virtual VxResult SetProperty(const char* name, const CVxVariant& value) = 0;
    virtual CVxVariant GetProperty(const char* name) = 0;
    // Objects held for other components under an interface identifier, one reference each; a null
    // object removes the entry. Get answers VxResultNotFound when nothing is attached.
    virtual VxResult SetAttachedObject(const IID& iid, IUnknown* object) = 0;
    virtual VxResult GetAttachedObject(const IID& iid, IUnknown** out) = 0;

protected:
    ~IVxAudioSamples() = default;
};
