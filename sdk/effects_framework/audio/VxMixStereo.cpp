/*
 * Mixes interleaved stereo in small fixed-size blocks whose gains are worked out per frame from a
 * linear ramp. The constant-gain functions call the ramp functions with the same gains at both
 * ends, so there is one path per sample type. Each block is computed completely in local arrays
 * before its destination is written, which is what lets source and destination be the same buffer.
 */
#include "VxMixStereo.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kMaxGain = 32767.0f / 4096.0f;

// The gains of the run's first frame and how much each moves from one frame to the next.
struct SGainRamp {
    // Both ends are clamped before the step is taken, so the gains between them stay in range too.
    // The step divides by the frame count, not by one less: from 0 to 1 over 4 frames gives 0,
    // 0.25, 0.5 and 0.75, and the next run begins at 1.
    SGainRamp(const float from[4], const float to[4], std::uint32_t frameCount)
    {
        for (int i = 0; i < 4; ++i) {
            first[i] = std::clamp(from[i], 0.0f, kMaxGain);
            const float last = std::clamp(to[i], 0.0f, kMaxGain);
            // An empty run gets a zero step instead of a division by zero.
            step[i] = frameCount > 0 ? (last - first[i]) / float(frameCount) : 0.0f;
        }
    }
    float first[4];
    float step[4];
};

// The gains of Frames frames from frame `at` of the run on.
template <int Frames> struct SBlockGains {
    SBlockGains(const SGainRamp& ramp, std::uint32_t at)
    {
        for (int k = 0; k < 4; ++k) {
            // Each gain is computed from the frame's index rather than by adding the step
            // repeatedly, so rounding errors do not pile up over a long run.
            for (int i = 0; i < Frames; ++i)
                g[k][i] = ramp.first[k] + ramp.step[k] * float(at + std::uint32_t(i));
        }
    }
    float g[4][Frames];
};

// Truncates toward zero after saturating, so that no value converts out of range.
std::int16_t toS16(float x)
{
    return std::int16_t(std::clamp(x, -32768.0f, 32767.0f));
}

// A block of Frames frames in fixed-size arrays, which the compiler turns into vector arithmetic.
template <int Frames>
void mixS16Block(
    const SBlockGains<Frames>& gains, const std::int16_t* source, std::int16_t* destination, bool accumulate)
{
    float left[Frames];
    float right[Frames];
    for (int i = 0; i < Frames; ++i) {
        const float l = source[2 * i];
        const float r = source[2 * i + 1];
        left[i] = l * gains.g[0][i] + r * gains.g[3][i];
        right[i] = l * gains.g[1][i] + r * gains.g[2][i];
    }
    // The old destination is added in float, before saturation, so a sum is clipped once: 40000
    // from the gains plus -10000 already there gives 30000, where clipping first would give 22767.
    for (int i = 0; accumulate && i < Frames; ++i) {
        left[i] += destination[2 * i];
        right[i] += destination[2 * i + 1];
    }
    for (int i = 0; i < Frames; ++i) {
        destination[2 * i] = toS16(left[i]);
        destination[2 * i + 1] = toS16(right[i]);
    }
}

// The float counterpart of mixS16Block. Both output channels are computed before the first write,
// because in place a new left sample would otherwise feed the right one.
template <int Frames>
void mixFloatBlock(const SBlockGains<Frames>& gains, const float* source, float* destination, bool accumulate)
{
    float left[Frames];
    float right[Frames];
    for (int i = 0; i < Frames; ++i) {
        left[i] = source[2 * i] * gains.g[0][i] + source[2 * i + 1] * gains.g[3][i];
        right[i] = source[2 * i] * gains.g[1][i] + source[2 * i + 1] * gains.g[2][i];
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
    // Equal ends make every step zero, so the gains stay constant.
    MixStereoS16Ramp(frameCount, gains, gains, source, destination, accumulate);
}

void MixStereoS16Ramp(std::uint32_t frameCount, const float from[4], const float to[4], const std::int16_t* source,
    std::int16_t* destination, bool accumulate)
{
    const SGainRamp ramp(from, to, frameCount);
    // Rounds down to a multiple of four: 10 frames give 8 in whole blocks and a rest of 2.
    const std::uint32_t whole = frameCount & ~3u;
    for (std::uint32_t frame = 0; frame < whole; frame += 4)
        mixS16Block<4>({ ramp, frame }, source + 2 * frame, destination + 2 * frame, accumulate);
    const std::uint32_t rest = frameCount - whole;
    if (rest == 0)
        return;
    // The last one to three frames go through a full block of scratch.
    std::int16_t sourceBlock[8] = {};
    // The destination's samples are loaded as well, since accumulate reads them.
    std::int16_t destinationBlock[8] = {};
    std::memcpy(sourceBlock, source + 2 * whole, rest * 2 * sizeof(std::int16_t));
    std::memcpy(destinationBlock, destination + 2 * whole, rest * 2 * sizeof(std::int16_t));
    // Starting at frame `whole` continues the ramp where the loop stopped. The unused frames of
    // the block are computed too, but stay in scratch.
    mixS16Block<4>({ ramp, whole }, sourceBlock, destinationBlock, accumulate);
    // Copies back just the remaining frames, so nothing past the caller's run is written.
    std::memcpy(destination + 2 * whole, destinationBlock, rest * 2 * sizeof(std::int16_t));
}

void MixStereoFloat(
    std::uint32_t frameCount, const float gains[4], const float* source, float* destination, bool accumulate)
{
    MixStereoFloatRamp(frameCount, gains, gains, source, destination, accumulate);
}

void MixStereoFloatRamp(std::uint32_t frameCount, const float from[4], const float to[4], const float* source,
    float* destination, bool accumulate)
{
    const SGainRamp ramp(from, to, frameCount);
    const std::uint32_t whole = frameCount & ~1u;
    for (std::uint32_t frame = 0; frame < whole; frame += 2)
        mixFloatBlock<2>({ ramp, frame }, source + 2 * frame, destination + 2 * frame, accumulate);
    // An odd last frame needs no scratch, as a block of one frame touches exactly its two samples:
    // of 5 frames, 4 go in pairs and frame 4 goes here.
    if (whole != frameCount)
        mixFloatBlock<1>({ ramp, whole }, source + 2 * whole, destination + 2 * whole, accumulate);
}
