#include "VxParticleRandom.h"

std::uint32_t ParticleNextState(std::uint32_t state)
{
    // Folding the high bits onto the low 31 replaces a division by the modulus. For a valid state
    // the high part is at most 16806, so one subtraction suffices.
    const std::uint64_t product = std::uint64_t(state) * 16807u;
    std::uint32_t next = std::uint32_t((product & 2147483647u) + (product >> 31));
    if (next > 2147483647u)
        next -= 2147483647u;
    return next;
}

float ParticleUnit(std::uint32_t state)
{
    // State 1 gives 0 and 2147483646 gives 1.
    return float((double(state) - 1) / 2147483645.0);
}

float ParticleRandom(std::uint32_t* state)
{
    *state = ParticleNextState(*state);
    return ParticleUnit(*state);
}

float ParticleVary(float value, float variation, float u)
{
    // Value 10 with variation 2 runs from 8 at u = 0 to 12 at u = 1.
    return u * 2 * variation + (value - variation);
}
