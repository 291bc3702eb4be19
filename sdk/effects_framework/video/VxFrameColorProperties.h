#pragma once

#include "IVxVideoFrame.h"

// The colour description frames carry as properties, and the small operations on it.
inline constexpr const char* kVxYuvColorMatrixKey = "yuv-color-matrix";
inline constexpr const char* kVxFullRangeYuvKey = "full-range-yuv";
inline constexpr const char* kVxColorTransferKey = "color-transfer-characteristic";
inline constexpr const char* kVxHdrInfoKey = "hdr-info";
inline constexpr const char* kVxHdrPlusMetadataKey = "hdr-plus-meta-data";
inline constexpr const char* kVxNonPremultipliedKey = "non-premul";
// P010LE frames whose samples sit in the low ten bits of each word instead of the high ones.
inline constexpr const char* kVxLowBitValidKey = "low_bit_valid_in_component";

// YUV matrices: 0 BT.709 (also for any value not listed), 1 BT.601, 2 BT.2020.
enum EVxYuvColorMatrix : int { VxYuvMatrixBt709 = 0, VxYuvMatrixBt601 = 1, VxYuvMatrixBt2020 = 2 };

// matrix 0, 1 or 2; fullRange 1 for full-range YUV, else 0.
void VxGetYuvColorSpace(IVxVideoFrame* frame, int* matrix, int* fullRange);
void VxSetYuvColorSpace(IVxVideoFrame* frame, int matrix, int fullRange);
// Only between two frames of YUV pixel formats.
void VxCopyYuvColorSpace(IVxVideoFrame* source, IVxVideoFrame* destination);
// The conversion constants' selector: 1 BT.601, 2 BT.709, 3 BT.2020 in limited range, 4 to 6 the
// same in full range.
int VxYuvColorCode(IVxVideoFrame* frame);
