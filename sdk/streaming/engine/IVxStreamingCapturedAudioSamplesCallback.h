#pragma once

class IVxAudioSamples;

// Receives the sound that a capture records. Not reference counted.
//
// Threads: called on the capture threads.
class IVxStreamingCapturedAudioSamplesCallback {
public:
    virtual ~IVxStreamingCapturedAudioSamplesCallback() = default;

    virtual void onCapturedAudioSamples(IVxAudioSamples* samples) = 0;
};
