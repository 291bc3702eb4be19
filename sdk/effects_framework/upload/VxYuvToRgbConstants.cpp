#include "VxYuvToRgbConstants_p.h"

namespace {

// R = a Y' + e V', G = a Y' - b U' - c V', B = a Y' + d U'.
struct SCoefficients {
    float a, b, c, d, e;
    bool limited;
};

constexpr SCoefficients kCoefficients[] = {
    { 1.16438f, 0.39176f, 0.81297f, 2.01723f, 1.59603f, true },
    { 1.16438f, 0.21325f, 0.53291f, 2.1124f, 1.79274f, true },
    { 1.16438f, 0.18733f, 0.65042f, 2.14177f, 1.67867f, true },
    { 1.0f, 0.34549f, 0.71695f, 1.77898f, 1.40752f, false },
    { 1.0f, 0.18806f, 0.46997f, 1.86291f, 1.581f, false },
    // The exact BT.2020 full-range weights scaled by 255/254 as the two rows above are; the
    // published row (0.189, 0.464, 2.158, 1.199) shifts reds and blues by up to a tenth.
    { 1.0f, 0.16520f, 0.57360f, 1.88881f, 1.48041f, false },
};

constexpr int kBt709Limited = 2;

} // namespace

SVxYuvToRgbConstants VxYuvToRgbConstants(int colorCode, bool tenBit, bool swapChroma)
{
    if (colorCode < 1 || colorCode > 6)
        colorCode = kBt709Limited;
    const SCoefficients& k = kCoefficients[colorCode - 1];
    const float luma = !k.limited ? 0.0f : tenBit ? 64.0f / 1023.0f : 16.0f / 255.0f;
    const float chroma = tenBit ? 512.0f / 1023.0f : 128.0f / 255.0f;
    const float u[3] = { 0.0f, -k.b, k.d };
    const float v[3] = { k.e, -k.c, 0.0f };
    const float* second = swapChroma ? v : u;
    const float* third = swapChroma ? u : v;
    return { { luma, chroma, chroma },
        { k.a, k.a, k.a, second[0], second[1], second[2], third[0], third[1], third[2] } };
}
