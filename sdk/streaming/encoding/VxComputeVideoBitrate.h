#pragma once

#include "CVxSettingsMap.h"

#include <cstdint>

// Bits per second of an encoded video stream: "video-bitrate" when set and not 0; otherwise the
// picture area's share of a reference size and bitrate chosen by "video-bitrate-grade" (0: 720 by
// 576 at 1 Mbit/s, 1: the same at 1.5 Mbit/s, other: 1280 by 720 at 6 Mbit/s; 2 when missing),
// times "video-bitrate-multiplier" (1.0 when missing). reduced takes three quarters of that.
std::int64_t VxComputeVideoBitrate(
    std::uint32_t width, std::uint32_t height, bool reduced, const CVxSettingsMap& settings);
