#include "SVxParticleSystemDesc.h"
#include "VxParticleRandom.h"

#include <cmath>

std::pair<float, float> SVxParticleDirectionDesc::Sample(std::uint32_t* seed) const
{
    const std::uint32_t first = ParticleNextState(*seed);
    const std::uint32_t second = ParticleNextState(first);
    *seed = second;
    if (type == Angle) {
        const float direction = ParticleVary(angle, angleVariation, ParticleUnit(first));
        const float length = ParticleVary(magnitude, magnitudeVariation, ParticleUnit(second));
        return { std::cos(direction) * length, std::sin(direction) * length };
    }
    if (type == Point)
        return { ParticleVary(x, xVariation, ParticleUnit(first)), ParticleVary(y, yVariation, ParticleUnit(second)) };
    return { 0.0f, 0.0f };
}
