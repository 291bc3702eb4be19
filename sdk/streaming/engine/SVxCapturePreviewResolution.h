#pragma once

#include <cstdint>

// The preview resolution a capture device reported.
struct SVxCapturePreviewResolution {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelAspectNumerator = 0;
    std::int32_t pixelAspectDenominator = 0;
    std::int64_t value1 = 0;
    std::int64_t value2 = 0;
};
