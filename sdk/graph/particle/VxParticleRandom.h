#pragma once

#include <cstdint>

// The particles' random generator (Park-Miller, multiplier 16807, modulus 2^31 - 1), so that a
// description replays the same particles from the same seed. The state is never 0 nor 2^31 - 1.

// Advances the state once.
std::uint32_t ParticleNextState(std::uint32_t state);
// The state as a number in [0, 1].
float ParticleUnit(std::uint32_t state);
// Advances the state and gives its number.
float ParticleRandom(std::uint32_t* state);
// value +/- variation with the unit number u.
float ParticleVary(float value, float variation, float u);
