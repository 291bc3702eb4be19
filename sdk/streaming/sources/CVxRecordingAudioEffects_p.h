#pragma once

#include "CVxEngineTimeline.h"
#include "IVxAudioSamples.h"
#include "SVxRecordingAudioClock_p.h"

#include <memory>
#include <mutex>

class CVxAudioSourceEffects;
class CVxEngineClip;
class CVxStreamingComponent;

// What the file writer records of a capture's sound: the audio effects of the capture timeline's
// ":capture" clip applied in order and the results timed by SVxRecordingAudioClock; sound passes
// unchanged while the timeline has no such effects or is being rebuilt.
//
// Threads: the video source sets the timeline and resets on its thread while the device's sound
// comes on the device's own; one mutex keeps them apart.
class CVxRecordingAudioEffects {
public:
    // source: whose stop cuts a render short.
    explicit CVxRecordingAudioEffects(const CVxStreamingComponent& source);
    ~CVxRecordingAudioEffects();

    // Null while there is no capture timeline or it is being rebuilt.
    void setTimeline(CVxRefPtr<CVxEngineTimeline> timeline);
    // A new recording: the count starts afresh and the effects are made anew.
    void reset();
    // What to write of the samples: they themselves, or the effects' result (null when an effect
    // holds them back for now).
    CVxComPtr<IVxAudioSamples> apply(IVxAudioSamples* samples);

private:
    const CVxStreamingComponent& m_source;
    std::mutex m_lock;
    CVxRefPtr<CVxEngineTimeline> m_timeline;
    const CVxEngineClip* m_captureClip = nullptr;
    // Made with the first sound that has effects to go through.
    std::unique_ptr<CVxAudioSourceEffects> m_effects;
    SVxRecordingAudioClock m_clock;
};
