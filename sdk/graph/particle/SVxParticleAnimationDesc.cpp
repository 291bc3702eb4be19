#include "SVxParticleSystemDesc.h"
#include "VxParticleNumbers_p.h"

#include <iterator>

namespace {

using AnimationKey = std::map<float, SVxParamValue>::const_iterator;

// Runs interpolate(previous value, next value, factor, i) over count evenly spaced times of life,
// or fill(i) when there are no keys. Past the last key the line through the last two continues.
template <typename Interpolate, typename Fill>
void animationBake(const std::map<float, SVxParamValue>& keys, int count, Interpolate interpolate, Fill fill)
{
    if (keys.empty()) {
        for (int i = 0; i < count; ++i)
            fill(i);
        return;
    }
    const float step = 1.0f / float(count - 1);
    const AnimationKey last = std::prev(keys.end());
    AnimationKey next = keys.upper_bound(0.0f);
    AnimationKey previous;
    if (next == keys.end())
        next = previous = last;
    else
        previous = next == keys.begin() ? next : std::prev(next);
    float time = 0;
    for (int i = 0; i < count; ++i) {
        while (time >= next->first && next != last)
            previous = next++;
        const float factor = previous == next ? 0.0f : (time - previous->first) / (next->first - previous->first);
        interpolate(previous->second, next->second, factor, i);
        time += step;
    }
}

} // namespace

void SVxParticleAnimationDesc::BakeFloatTable(float* table, int count, float fill) const
{
    if (valueType != FloatValue || count < 1)
        return;
    animationBake(
        keys, count,
        [table](const SVxParamValue& from, const SVxParamValue& to, float factor, int i) {
            const float a = float(from.value.floatValue);
            table[i] = a + (float(to.value.floatValue) - a) * factor;
        },
        [table, fill](int i) { table[i] = fill; });
}

void SVxParticleAnimationDesc::BakeColorTable(std::uint8_t* table, int count, std::uint8_t red, std::uint8_t green,
    std::uint8_t blue, std::uint8_t alpha) const
{
    if (valueType != ColorValue || count < 1)
        return;
    animationBake(
        keys, count,
        [table](const SVxParamValue& from, const SVxParamValue& to, float factor, int i) {
            for (int channel = 0; channel < 4; ++channel) {
                const float a = from.value.vector[channel];
                table[4 * i + channel] = ParticleChannelByte((to.value.vector[channel] - a) * factor + a);
            }
        },
        [table, red, green, blue, alpha](int i) {
            const std::uint8_t fill[4] = { red, green, blue, alpha };
            for (int channel = 0; channel < 4; ++channel)
                table[4 * i + channel] = fill[channel];
        });
}
