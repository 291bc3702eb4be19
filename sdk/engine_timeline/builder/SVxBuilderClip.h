#pragma once

#include "CVxString.h"

#include <cstdint>

struct SVxBuilderTransition;
struct SVxClipCallback;

// One clip as the model describes it to the engine, before the engine timeline is made.
struct SVxBuilderClip {
    // 0 a media file, 1 a nested timeline.
    std::uint8_t sourceKind = 0;
    CVxString filePath;
    std::int32_t nestedTimelineId = -1;
    // 0 video file, 1 still image, 2 audio file, 3 nested timeline.
    std::int32_t mediaKind = 0;
    // 0 last, 1 first, 2 repeat, 3 none; -1 for images and audio.
    std::int32_t wrapMode = -1;
    std::int64_t sequenceIn = 0;
    std::int64_t sequenceOut = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    std::int32_t streamIndex = -1;
    std::uint8_t keepAudioPitch = 0;
    std::uint8_t secondAudioFlag = 0;
    // The trim points were given in descending order.
    std::uint8_t reversed = 0;
    SVxClipCallback* clipCallback = nullptr;
    SVxBuilderTransition* incoming = nullptr;
    SVxBuilderTransition* outgoing = nullptr;
};
