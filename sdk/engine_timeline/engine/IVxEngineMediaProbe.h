#pragma once

#include "CVxString.h"
#include "VxAudioDeviceFormat.h"

#include <cstdint>
#include <vector>

// What building an engine timeline asks of the media and the sound device. The streaming library
// implements it over its file probe and audio output and hands it to CVxEngineTimeline::create.
// Called on the building thread only.
class IVxEngineMediaProbe {
public:
    virtual ~IVxEngineMediaProbe() = default;

    // The kind of file the path names by its suffix (2 for a still image).
    virtual int fileType(const CVxString& path) const = 0;
    // The sample rate of the file's first audio stream; false when the probe fails or finds none.
    virtual bool firstAudioSampleRate(const CVxString& path, std::int32_t* sampleRate) const = 0;
    // The process-wide audio output device and the sample rates it takes; false without a device.
    virtual bool audioOutputDevice(SVxAudioDeviceInfo* device, std::vector<std::int32_t>* sampleRates) const = 0;
};
