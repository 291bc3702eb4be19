#pragma once

// The uniforms of the YUV to RGB upload programs for a frame's colour code (VxYuvColorCode).
struct SVxYuvToRgbConstants {
    // Luma, U and V offsets subtracted from the sampled values.
    float yuvOffset[3];
    // rgb = matrix * (yuv - offset), stored column by column.
    float matYuvToRgb[9];
};

// Codes 1 to 3 are BT.601, BT.709 and BT.2020 in limited range, 4 to 6 the same in full range; any
// other code is BT.709 limited. swapChroma exchanges the U and V columns, for chroma stored V first.
SVxYuvToRgbConstants VxYuvToRgbConstants(int colorCode, bool tenBit, bool swapChroma);
