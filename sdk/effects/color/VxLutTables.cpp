/*
 * Turns colour-table data into texture bytes and checks its shape. VxLutLevelsUniform tells
 * whether the input levels are even enough to do without the table that VxLutShaper makes from
 * them. Levels may be unsorted or NaN, so the comparisons are written to give a defined result for
 * these too.
 */
#include "VxLutTables_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLevelTolerance = 1.0f / 512.0f;

std::uint8_t coordinateByte(float coordinate)
{
    // NaN from levels that are not numbers counts as 0.
    const float clamped = std::isnan(coordinate) ? 0.0f : std::clamp(coordinate, 0.0f, 1.0f);
    return std::uint8_t(std::floor(255.0f * clamped));
}

} // namespace

std::vector<std::uint8_t> VxLutCubeTexels(const std::uint8_t* samples, std::uint32_t levels)
{
    const std::size_t count = std::size_t(levels) * levels * levels;
    std::vector<std::uint8_t> texels(4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(samples + 3 * i, 3, texels.begin() + std::ptrdiff_t(4 * i));
        texels[4 * i + 3] = 255;
    }
    return texels;
}

std::array<std::uint8_t, 256> VxLutShaper(const float* levels, std::uint32_t count)
{
    std::array<std::uint8_t, 256> shaper {};
    if (count == 0)
        return shaper;
    // Centres lie half a texel in: for two levels at 0.25 and 0.75. With input values 0 and 1, x =
    // 0.2 gives 0.35 and byte 89.
    const auto centre = [count](std::uint32_t k) { return (float(k) + 0.5f) / float(count); };
    const std::uint32_t last = count - 1;
    std::uint32_t k = 0;
    bool beyond = false;
    for (std::size_t j = 0; j < shaper.size(); ++j) {
        const float x = float(j) / 255.0f;
        beyond = beyond || x > levels[last];
        if (beyond) {
            shaper[j] = coordinateByte(centre(last));
            continue;
        }
        // x only grows, so k never has to go back and one walk over the levels serves all 256
        // entries.
        while (k < last && x > levels[k])
            ++k;
        float coordinate = centre(k);
        if (k > 0 && !(std::fabs(x - levels[k]) <= 1e-5f)) {
            // For levels that are numbers, x is above levels[k - 1] and not above levels[k] here,
            // so the divisor is positive. A NaN level makes the coordinate NaN, which ends as byte
            // 0.
            const float f = (x - levels[k - 1]) / (levels[k] - levels[k - 1]);
            coordinate = centre(k - 1) + (centre(k) - centre(k - 1)) * f;
        }
        shaper[j] = coordinateByte(coordinate);
    }
    return shaper;
}

bool VxLutLevelsUniform(const float* levels, std::uint32_t count)
{
    if (count < 2 || !(std::fabs(levels[count - 1] - 1.0f) <= kLevelTolerance)
        || !(std::fabs(levels[0]) <= kLevelTolerance))
        return false;
    float smallest = INFINITY;
    float largest = -INFINITY;
    for (std::uint32_t k = 1; k < count; ++k) {
        const float step = levels[k] - levels[k - 1];
        // std::min and std::max would keep their first argument and pass over a NaN step
        // unnoticed.
        if (std::isnan(step))
            return false;
        smallest = std::min(smallest, step);
        largest = std::max(largest, step);
    }
    return largest - smallest <= kLevelTolerance;
}

std::uint32_t VxImageLutTiles(std::uint32_t width)
{
    // The cube needs 64 bits: 1626 cubed is already beyond 32. Width 0 never enters the loop and
    // gives 0.
    for (std::uint32_t tiles = 1; std::uint64_t(tiles) * tiles * tiles <= width; ++tiles) {
        if (std::uint64_t(tiles) * tiles * tiles == width)
            return tiles;
    }
    return 0;
}
