#include "VxMixStereo.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kMaxGain = 32767.0f / 4096.0f;

struct SGains {
    explicit SGains(const float gains[4])
    {
        for (int i = 0; i < 4; ++i)
            g[i] = std::clamp(gains[i], 0.0f, kMaxGain);
    }
    float g[4];
};

// Truncates toward zero after saturating, so that no value converts out of range.
std::int16_t toS16(float x)
{
    return std::int16_t(std::clamp(x, -32768.0f, 32767.0f));
}

// A block of Frames frames in fixed-size arrays, which the compiler turns into vector arithmetic.
template <int Frames>
void mixS16Block(const SGains& gains, const std::int16_t* source, std::int16_t* destination, bool accumulate)
{
    float left[Frames];
    float right[Frames];
    for (int i = 0; i < Frames; ++i) {
        const float l = source[2 * i];
        const float r = source[2 * i + 1];
        left[i] = l * gains.g[0] + r * gains.g[3];
        right[i] = l * gains.g[1] + r * gains.g[2];
    }
    for (int i = 0; accumulate && i < Frames; ++i) {
        left[i] += destination[2 * i];
        right[i] += destination[2 * i + 1];
    }
    for (int i = 0; i < Frames; ++i) {
        destination[2 * i] = toS16(left[i]);
        destination[2 * i + 1] = toS16(right[i]);
    }
}

template <int Frames> void mixFloatBlock(const SGains& gains, const float* source, float* destination, bool accumulate)
{
    float left[Frames];
    float right[Frames];
    for (int i = 0; i < Frames; ++i) {
        left[i] = source[2 * i] * gains.g[0] + source[2 * i + 1] * gains.g[3];
        right[i] = source[2 * i] * gains.g[1] + source[2 * i + 1] * gains.g[2];
    }
    for (int i = 0; i < Frames; ++i) {
        destination[2 * i] = accumulate ? destination[2 * i] + left[i] : left[i];
        destination[2 * i + 1] = accumulate ? destination[2 * i + 1] + right[i] : right[i];
    }
}

} // namespace

void MixStereoS16(std::uint32_t frameCount, const float gains[4], const std::int16_t* source, std::int16_t* destination,
    bool accumulate)
{
    const SGains clamped(gains);
    const std::uint32_t whole = frameCount & ~3u;
    for (std::uint32_t frame = 0; frame < whole; frame += 4)
        mixS16Block<4>(clamped, source + 2 * frame, destination + 2 * frame, accumulate);
    const std::uint32_t rest = frameCount - whole;
    if (rest == 0)
        return;
    // The last one to three frames go through a full block of scratch.
    std::int16_t sourceBlock[8] = {};
    std::int16_t destinationBlock[8] = {};
    std::memcpy(sourceBlock, source + 2 * whole, rest * 2 * sizeof(std::int16_t));
    std::memcpy(destinationBlock, destination + 2 * whole, rest * 2 * sizeof(std::int16_t));
    mixS16Block<4>(clamped, sourceBlock, destinationBlock, accumulate);
    std::memcpy(destination + 2 * whole, destinationBlock, rest * 2 * sizeof(std::int16_t));
}

void MixStereoFloat(
    std::uint32_t frameCount, const float gains[4], const float* source, float* destination, bool accumulate)
{
    const SGains clamped(gains);
    const std::uint32_t whole = frameCount & ~1u;
    for (std::uint32_t frame = 0; frame < whole; frame += 2)
        mixFloatBlock<2>(clamped, source + 2 * frame, destination + 2 * frame, accumulate);
    if (whole != frameCount)
        mixFloatBlock<1>(clamped, source + 2 * whole, destination + 2 * whole, accumulate);
}
