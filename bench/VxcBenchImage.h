#pragma once

// Frames for the pixel benchmarks: one buffer per frame, planes laid out with 64-byte aligned
// lines, filled with a repeating pattern so that conversions see varied values.

#include "SVxImagePlanes.h"

#include <cstdint>
#include <vector>

struct SBenchImage {
    SBenchImage(int format, int width, int height)
        : bytes(VxImageBufferSize(format, width, height, 64) + 64)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t(i * 7 + (i >> 9));
        // The buffer's own start is not aligned; its first 64-byte boundary is.
        std::uint8_t* const start = bytes.data() + ((64 - reinterpret_cast<std::uintptr_t>(bytes.data()) % 64) % 64);
        VxFillImagePlanes(&planes, start, format, width, height, 64);
    }

    std::vector<std::uint8_t> bytes;
    SVxImagePlanes planes;
};
