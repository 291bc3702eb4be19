#pragma once

#include "SVxRational.h"

#include <cstdint>

// The output settings a timeline is created with.
struct SVxProjVideoSettings {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SVxRational pixelAspectRatio { 1, 1 };
    // Carried to the engine unchanged.
    SVxRational secondRatio { 1, 1 };
    // 0 to 2.
    std::int32_t bitDepth = 0;
};

// Equal but for the bit depth: what captions and stickers follow of the timeline's video.
inline bool VxSameVideoShape(const SVxProjVideoSettings& a, const SVxProjVideoSettings& b)
{
    return a.width == b.width && a.height == b.height && a.pixelAspectRatio.num == b.pixelAspectRatio.num
        && a.pixelAspectRatio.den == b.pixelAspectRatio.den && a.secondRatio.num == b.secondRatio.num
        && a.secondRatio.den == b.secondRatio.den;
}

struct SVxProjAudioSettings {
    std::int32_t sampleRate = 48000;
    std::int32_t sampleFormat = 0;
    std::int32_t channelCount = 2;
};

// Creation flags of a timeline.
enum EVxProjTimelineFlag : std::int32_t {
    // The audio tracks count toward the duration at all times.
    VxProjTimelineAudioCountsFlag = 0x1,
    // Forbids default transitions.
    VxProjTimelineNoDefaultTransitionFlag = 0x10,
};
