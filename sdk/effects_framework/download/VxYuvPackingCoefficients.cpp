/*
 * Combines a table of unsigned weights with signs and offsets to give the three rows that the
 * packing programs use. The weights depend on the colour code only; bit depth changes just the
 * offsets.
 */
#include "VxYuvPackingCoefficients.h"

namespace {

// Magnitudes only; the function below applies the signs. Within U and V the two subtracted weights
// add up to the third, as in 0.16807 + 0.32997 = 0.49804, so grey leaves only the chroma offset.
struct SWeights {
    float kr, kg, kb, ur, ug, ub, vr, vg, vb;
    bool limited;
};

// By colour code 1 to 6. BT.2020 full range keeps the analogue chroma scales 0.436 and 0.615,
// the inverse of the upload's matrix for that code.
constexpr SWeights kWeights[6] = {
    { 0.25679f, 0.50413f, 0.09791f, 0.14822f, 0.29099f, 0.43922f, 0.43922f, 0.36779f, 0.07143f, true },
    { 0.18259f, 0.61423f, 0.06201f, 0.10064f, 0.33857f, 0.43922f, 0.43922f, 0.39894f, 0.04027f, true },
    { 0.22561f, 0.58228f, 0.05093f, 0.12266f, 0.31656f, 0.43922f, 0.43922f, 0.40389f, 0.03532f, true },
    { 0.299f, 0.587f, 0.114f, 0.16807f, 0.32997f, 0.49804f, 0.49804f, 0.41705f, 0.08099f, false },
    { 0.2126f, 0.7152f, 0.0722f, 0.11412f, 0.38392f, 0.49804f, 0.49804f, 0.45237f, 0.04567f, false },
    { 0.2627f, 0.678f, 0.0593f, 0.12176f, 0.31424f, 0.436f, 0.615f, 0.56554f, 0.04946f, false },
};

} // namespace

SVxYuvPackingCoefficients VxYuvPackingCoefficients(int colorCode, bool tenBit)
{
    const SWeights& w = kWeights[colorCode >= 1 && colorCode <= 6 ? colorCode - 1 : 1];
    // Check for BT.601 limited in 8 bits: white sums to 0.85883, and adding 16/255 gives about
    // 235/255.
    const float lumaOffset = !w.limited ? 0.0f : tenBit ? 64.0f / 1023.0f : 16.0f / 255.0f;
    const float chromaOffset = tenBit ? 512.0f / 1023.0f : 128.0f / 255.0f;
    return {
        { w.kr, w.kg, w.kb, lumaOffset },
        { -w.ur, -w.ug, w.ub, chromaOffset },
        { w.vr, -w.vg, -w.vb, chromaOffset },
    };
}
