#include "VxFillGradientRamp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEntries = 256;

std::uint8_t toByte(float value)
{
    // Colours out of range (or NaN) from descriptions saturate instead of wrapping.
    const float scaled = std::trunc(value * 255.0f);
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255 : std::uint8_t(scaled);
}

void writeEntry(const SVxColor& c, bool premultiply, std::uint8_t* entry)
{
    const float m = premultiply ? c.alpha : 1.0f;
    entry[0] = toByte(m * c.red);
    entry[1] = toByte(m * c.green);
    entry[2] = toByte(m * c.blue);
    entry[3] = toByte(m);
}

SVxColor mix(const SVxColor& a, const SVxColor& b, float f)
{
    return { a.red + (b.red - a.red) * f, a.green + (b.green - a.green) * f, a.blue + (b.blue - a.blue) * f,
        a.alpha + (b.alpha - a.alpha) * f };
}

std::vector<SVxGradientStop> orderedStops(const std::vector<SVxGradientStop>& stops)
{
    std::vector<SVxGradientStop> kept;
    for (const SVxGradientStop& stop : stops) {
        if (!(stop.position >= 0 && stop.position <= 1))
            continue;
        if (!kept.empty() && !(stop.position > kept.back().position))
            continue;
        kept.push_back(stop);
    }
    return kept;
}

SVxColor colorAt(const std::vector<SVxGradientStop>& stops, float u)
{
    if (u <= stops.front().position)
        return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (u > stops[i].position)
            continue;
        const SVxGradientStop& below = stops[i - 1];
        return mix(below.color, stops[i].color, (u - below.position) / (stops[i].position - below.position));
    }
    return stops.back().color;
}

} // namespace

void VxFillGradientRamp(const std::vector<SVxGradientStop>& stops, bool premultiply, std::uint8_t* ramp)
{
    const std::vector<SVxGradientStop> kept = orderedStops(stops);
    if (kept.empty()) {
        std::fill(ramp, ramp + kEntries * 4, std::uint8_t(255));
        return;
    }
    for (int k = 0; k < kEntries; ++k)
        writeEntry(colorAt(kept, float(k) / kEntries), premultiply, ramp + 4 * k);
}
