#pragma once

#include <cstdint>

// What the monitor, its overlay and the material preview pass to the bridge: a seek that only
// draws a frame, a playback with preload, and the main track (video track 0 is the background);
// and how long a material preview plays, microseconds.
namespace TNPreview {

constexpr std::int32_t kSeekFlags = 16;
constexpr std::int32_t kPlayFlags = 32;
constexpr int kMainTrack = 1;
constexpr std::int64_t kMaterialPreviewLength = 3000000;

} // namespace TNPreview
