#pragma once

#include <QString>

#include <cstdint>

// The end of one file conversion as the upload hears it. Plain value.
struct STNConvertResult {
    static constexpr std::int32_t kConverted = 2;
    static constexpr std::int32_t kFailed = 3;

    std::int64_t taskId = -1;
    // Conversions still expected after this one.
    std::int64_t remainingCount = 0;
    std::int32_t state = -1;
    QString destinationPath;
    // What the upload stored for the converted file; empty when it stored nothing.
    QString value;
};
