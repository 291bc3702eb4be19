#pragma once

// Names of frame properties that more than one component reads.

// bool: the picture is to be shown mirrored left to right.
inline constexpr const char VxPropertyFlipHorizontally[] = "fliphorizontally";
// int, on YUV frames: the colour matrix of the samples.
inline constexpr const char VxPropertyYuvColorMatrix[] = "yuv-color-matrix";
// bool, on YUV frames: the samples use the full range rather than the video range.
inline constexpr const char VxPropertyFullRangeYuv[] = "full-range-yuv";
// bool: the alpha of the samples is not premultiplied.
inline constexpr const char VxPropertyNonPremultiplied[] = "non-premul";
// int 1: the colour primaries are BT.2020's.
inline constexpr const char VxPropertyColorPrimaries[] = "color-primaries";
// int: the transfer, 1 PQ or 2 HLG; missing for SDR.
inline constexpr const char VxPropertyColorTransfer[] = "color-transfer-characteristic";
// 12 bytes: three float32, the maximum and minimum mastering luminance and the maximum content
// light level, in nits.
inline constexpr const char VxPropertyHdrInfo[] = "hdr-info";
// Bytes of an FFmpeg AVDynamicHDRPlus record (HDR10+) in FFmpeg's memory layout.
inline constexpr const char VxPropertyHdrPlusMetadata[] = "hdr-plus-meta-data";
// bool: the frame holds only a part of its image, the one that "subimage-rect" gives.
inline constexpr const char VxPropertySubImage[] = "subimage";
// SVxRect: the part of the image that the frame holds, right and bottom exclusive.
inline constexpr const char VxPropertySubImageRect[] = "subimage-rect";
