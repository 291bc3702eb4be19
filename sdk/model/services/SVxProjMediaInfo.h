#pragma once

#include <cstdint>

// What the model reads of a media file's probe; a plain record filled by the context resources.
struct SVxProjMediaInfo {
    // 0 audio and video, 1 audio only, 2 still image.
    std::int32_t mediaType = 0;
    // Overall duration, microseconds.
    std::int64_t duration = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 1 = 90 degrees, 3 = 270 degrees.
    std::int32_t rotation = 0;
    bool hasAudio = false;
    std::int32_t audioStreamCount = 0;
    std::int64_t audioDuration = 0;
};
