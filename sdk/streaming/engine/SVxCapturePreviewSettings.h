#pragma once

#include <cstdint>

// The engine's own settings of a capture device's preview, beside what the device reported. Each
// device starts with these values and gets them back when it stops.
struct SVxCapturePreviewSettings {
    std::int32_t flags = 0;
    float scale = 1.0f;
    std::int64_t value1 = 1;
    std::int64_t value2 = 0;
};
