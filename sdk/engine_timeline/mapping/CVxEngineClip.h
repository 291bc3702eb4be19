#pragma once

#include "CVxString.h"
#include "CVxVariant.h"

#include <cstdint>

struct SVxClipCallback;
struct SVxEngineTrack;
struct SVxEngineTransition;

// One clip of the engine timeline, with the map between stream time and its source's time. Filled
// while the timeline is built and never changed afterwards, so any engine thread reads it without a
// lock; the freeze-frame and speed-curve cases ask the model through the clip callback.
class CVxEngineClip {
public:
    // Derives the speed fields from the sequence and trim points and the clip's speed attributes.
    void deriveSpeed();

    // The source time to read at stream time t. Times outside the clip extrapolate.
    std::int64_t timelineToSourceTime(std::int64_t t) const;
    // The stream time of source time s; -1 when the map cannot be inverted (freeze frame, speed
    // curve, ramp).
    std::int64_t sourceToTimelineTime(std::int64_t s) const;
    // A video file clip whose model asks for a freeze frame.
    bool isFreezeFrameEnabled() const;

    SVxEngineTrack* ownerTrack = nullptr;
    CVxString filePath;
    // 0 video file, 1 still image, 2 audio file, 3 nested timeline.
    std::int32_t mediaKind = 0;
    // 0 a media file, 1 a nested timeline.
    std::uint8_t sourceKind = 0;
    std::int32_t nestedTimelineId = -1;
    std::int32_t wrapMode = -1;
    std::int64_t sequenceIn = 0;
    std::int64_t sequenceOut = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    // The span in which the clip is drawn: its sequence range widened by its transitions.
    std::int64_t effectiveStart = 0;
    std::int64_t effectiveEnd = 0;
    std::int32_t streamIndex = -1;
    SVxClipCallback* clipCallback = nullptr;
    SVxEngineTransition* incoming = nullptr;
    SVxEngineTransition* outgoing = nullptr;
    std::uint8_t reversed = 0;
    std::uint8_t hasSpeed = 0;
    std::uint8_t keepAudioPitch = 0;
    std::uint8_t secondAudioFlag = 0;
    // Source microseconds per stream microsecond.
    double speed = 1.0;
    std::uint8_t ramped = 0;
    std::uint8_t curveSpeed = 0;
    double startSpeed = 1.0;
    // Speed change per stream microsecond of a ramp.
    double speedSlope = 0.0;

private:
    // Invalid when the clip has no callback or the model does not know the key.
    CVxVariant attribute(const char* key) const;
};
