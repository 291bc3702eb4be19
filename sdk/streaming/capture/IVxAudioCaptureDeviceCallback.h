#pragma once

class IVxAudioSamples;

// How an audio capture device hands over its sound. Not reference counted. Threads: called on the
// audio device's own thread.
class IVxAudioCaptureDeviceCallback {
public:
    virtual ~IVxAudioCaptureDeviceCallback() = default;

    virtual void audioSamplesArrived(IVxAudioSamples* samples) = 0;
};
