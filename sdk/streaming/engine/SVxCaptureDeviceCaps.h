#pragma once

#include "IVxVideoCaptureDevice.h"

#include <array>
#include <cstdint>
#include <vector>

// What a capture device answered about itself when its preview started (the video source asks
// it): the sizes it captures, its list and pair of integers and its 16-byte value. Copied whole.
struct SVxCaptureDeviceCaps {
    std::vector<SVxCaptureSize> supportedSizes;
    std::vector<std::int32_t> intList;
    std::int32_t intPairFirst = 0;
    std::int32_t intPairSecond = 0;
    std::array<std::uint8_t, 16> idValue {};
};
