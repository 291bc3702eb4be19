#pragma once

#include <cstdint>

// What a capture device tells its frame grabber of a picture. Copied whole.
struct SVxGrabbedFrameDesc {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelFormat = -1;
    // Quarter turns 0-3.
    std::int32_t rotation = 0;
    // The aspect the picture is cut to, given only when both are at least 1.
    std::int32_t aspectWidth = 0;
    std::int32_t aspectHeight = 0;
    std::int64_t time = 0;
    std::int32_t mirror = 0;
    std::int32_t yuvColorMatrix = 0;
    std::int32_t fullRange = 0;
    std::int32_t sensorRotation = 0;
};
