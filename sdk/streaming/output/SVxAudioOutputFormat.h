#pragma once

#include <cstdint>

// The sample format of a sound device, agreed between the device description, the factory and the
// output. A field of 0 means not known (or, for an output's opened format, not open).
struct SVxAudioOutputFormat {
    std::int32_t channelCount = 0;
    std::int32_t bitsPerSample = 0;
    std::int32_t sampleRate = 0;
    // 1 signed integer, 2 unsigned integer, 3 floating point.
    std::int32_t sampleType = 0;
};

enum EVxAudioOutputSampleType : std::int32_t {
    VxAudioOutputSignedInteger = 1,
    VxAudioOutputUnsignedInteger = 2,
    VxAudioOutputFloatingPoint = 3,
};

static_assert(sizeof(SVxAudioOutputFormat) == 16, "an audio output format is four 32-bit fields");

inline bool operator==(const SVxAudioOutputFormat& a, const SVxAudioOutputFormat& b)
{
    return a.channelCount == b.channelCount && a.bitsPerSample == b.bitsPerSample && a.sampleRate == b.sampleRate
        && a.sampleType == b.sampleType;
}
inline bool operator!=(const SVxAudioOutputFormat& a, const SVxAudioOutputFormat& b)
{
    return !(a == b);
}
