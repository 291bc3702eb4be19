#pragma once

// The RGB to YUV weights of the download's packing programs for a colour code (VxYuvColorCode:
// 1 BT.601, 2 BT.709, 3 BT.2020 in limited range, 4 to 6 in full range; other codes BT.709
// limited). Each row holds the weights of R, G and B and the constant term, with the signs of
// Y = kr R + kg G + kb B + y0, U = -ur R - ug G + ub B + c0, V = vr R - vg G - vb B + c0. The
// offsets are those of 8-bit or of 10-bit codes.
struct SVxYuvPackingCoefficients {
    float y[4];
    float u[4];
    float v[4];
};

SVxYuvPackingCoefficients VxYuvPackingCoefficients(int colorCode, bool tenBit);
