#pragma once

// Names of frame properties that more than one component reads.

// bool: the picture is to be shown mirrored left to right.
inline constexpr const char VxPropertyFlipHorizontally[] = "fliphorizontally";
// int, on YUV frames: the colour matrix of the samples.
inline constexpr const char VxPropertyYuvColorMatrix[] = "yuv-color-matrix";
// bool, on YUV frames: the samples use the full range rather than the video range.
inline constexpr const char VxPropertyFullRangeYuv[] = "full-range-yuv";
