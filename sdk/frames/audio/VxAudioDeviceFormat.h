#pragma once

#include "SVxAudioResolution.h"

#include <vector>

// How a sound device stores a sample.
enum VxAudioSampleType : int {
    VxAudioSampleTypeUnknown = 0,
    VxAudioSampleTypeSignedInt = 1,
    VxAudioSampleTypeUnsignedInt = 2,
    VxAudioSampleTypeFloat = 3,
};

// A sound device's audio format.
struct SVxAudioDeviceFormat {
    int channelCount = 0;
    int sampleSize = 0; // bits
    int sampleRate = 0;
    int sampleType = VxAudioSampleTypeUnknown;
};

// What the audio output knows of a device: the format it prefers and the sample sizes it takes.
struct SVxAudioDeviceInfo {
    SVxAudioDeviceFormat preferredFormat;
    std::vector<int> supportedSampleSizes;
};

// The device's preferred format (all zero without a device) with a sample size that the SDK can
// feed for its sample type: 16 or 32 bits signed, 8 unsigned, 32 float, kept when the preferred
// size is one of them, else the first of them that the device takes. When none is taken, or the
// type is unknown, the error is logged and the size stays; the format is returned in every case.
SVxAudioDeviceFormat VxPreferredAudioDeviceFormat(const SVxAudioDeviceInfo* device);

// The SDK's audio resolution for a device format: rate and channels as they are, and the packed
// sample format of the type and size. A size the SDK cannot take for its type is logged and
// replaced by the type's usual one.
SVxAudioResolution VxAudioResolutionFromDeviceFormat(const SVxAudioDeviceFormat& format);
