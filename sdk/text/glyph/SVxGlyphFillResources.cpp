#include "SVxGlyphFillResources.h"

#include <cstring>

namespace {

constexpr std::size_t kInitialBuckets = 8;

// The bits of a component, with both zeros alike.
std::uint32_t bitsOf(float value)
{
    const float normalised = value + 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &normalised, sizeof(bits));
    return bits;
}

template <typename Map> void prepare(Map& map)
{
    map.max_load_factor(1.0f);
    map.rehash(kInitialBuckets);
}

} // namespace

std::size_t SVxGradientStopsHash::operator()(const std::vector<SVxGradientStop>& stops) const
{
    std::size_t h = stops.size();
    for (const SVxGradientStop& stop : stops) {
        for (const float value : { stop.color.red, stop.color.green, stop.color.blue, stop.position })
            h = h * 31 + bitsOf(value);
    }
    return h;
}

bool SVxGradientStopsEqual::operator()(
    const std::vector<SVxGradientStop>& a, const std::vector<SVxGradientStop>& b) const
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (bitsOf(a[i].color.red) != bitsOf(b[i].color.red) || bitsOf(a[i].color.green) != bitsOf(b[i].color.green)
            || bitsOf(a[i].color.blue) != bitsOf(b[i].color.blue) || bitsOf(a[i].position) != bitsOf(b[i].position))
            return false;
    }
    return true;
}

std::size_t SVxCafFrameKeyHash::operator()(const VxCafFrameKey& key) const
{
    return std::hash<CVxString>()(key.first) * 31 + std::size_t(std::uint32_t(key.second));
}

SVxGlyphFillResources::SVxGlyphFillResources()
{
    prepare(gradientRamps);
    prepare(imageTextures);
    prepare(cafTextures);
}
