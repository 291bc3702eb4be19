/*
 * Builds the lookup table of a colour remap: for each channel both sets of levels fold into one
 * line, whose result indexes the all-channel curve, and that result the channel's own. The curve
 * pointers start null and must be set before the call.
 */
#include "VxColorRemapTable_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNarrowestRange = 0.0001f;

// The high end moves away on its own side, so a reversed range stays reversed; 0.5 and 0.5 become
// 0.5 and 0.5001.
void widen(float low, float& high)
{
    if (std::fabs(high - low) < kNarrowestRange)
        high = low <= high ? low + kNarrowestRange : low - kNarrowestRange;
}

} // namespace

void VxCombineLevelMaps(const SVxLevels& all, const SVxLevels& channel, float* slope, float* offset)
{
    const float a = all.minInput;
    float b = all.maxInput;
    const float c = all.minOutput;
    const float d = all.maxOutput;
    const float e = channel.minInput;
    float f = channel.maxInput;
    const float g = channel.minOutput;
    const float h = channel.maxOutput;
    widen(a, b);
    widen(e, f);
    const float s = (h - g) / (f - e);
    const float k = (d - c) / (b - a) * s;
    *slope = k;
    *offset = s * c - k * a - s * e + g;
}

std::array<std::uint8_t, 1024> VxColorRemapTable(const SVxColorRemapInputs& inputs)
{
    std::array<std::uint8_t, 1024> texels {};
    for (int j = 0; j < 3; ++j) {
        float slope = 0;
        float offset = 0;
        VxCombineLevelMaps(inputs.all, inputs.channels[j], &slope, &offset);
        for (int i = 0; i < 256; ++i) {
            // Clamped only here, not between the two maps. Slope 2 and offset -0.5 take 128 to
            // 128.5, index 129.
            const float level = std::clamp(float(i) * slope + 255.0f * offset, 0.0f, 255.0f);
            const std::size_t n = std::size_t(std::floor(level + 0.5f));
            texels[std::size_t(4 * i + j)] = (*inputs.channelCurves[j])[(*inputs.allCurve)[n]];
        }
    }
    for (std::size_t i = 3; i < texels.size(); i += 4)
        texels[i] = 255;
    return texels;
}
