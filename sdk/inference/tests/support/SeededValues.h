#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Seeded values for the kernel and operator tests, so that a failure replays.
inline std::vector<float> seededFloats(std::size_t count, unsigned seed, float low = -2.0f, float high = 2.0f)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(low, high);
    std::vector<float> values(count);
    for (float& value : values)
        value = distribution(generator);
    return values;
}

inline std::vector<std::int8_t> seededInt8(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> distribution(-127, 127);
    std::vector<std::int8_t> values(count);
    for (std::int8_t& value : values)
        value = static_cast<std::int8_t>(distribution(generator));
    return values;
}
