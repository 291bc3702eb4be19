/*
 * Measures the loudest sample of the first and the last channel and converts each to decibels
 * relative to full scale. The packed format selects a function that reads one sample as a
 * magnitude, and peakOf walks a channel with it, stepping by sample size in planar data and by
 * whole frames in packed data.
 */
#include "VxAudioPeakLevels.h"

#include "VxSampleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Stands in for a magnitude of zero, whose logarithm has no finite value.
constexpr float kSilenceDb = -100.0f;

// Samples are copied out, since wrapped planes need not be aligned for their type.
template <typename Sample> Sample load(const std::uint8_t* bytes)
{
    Sample sample;
    std::memcpy(&sample, bytes, sizeof sample);
    return sample;
}

// The midpoint 128 is silence: 255 gives 127 / 127 = 1.0, while 0 gives 128 / 127, slightly above
// full scale.
double magnitudeU8(const std::uint8_t* bytes)
{
    return std::abs(int(*bytes) - 128) / 127.0;
}

double magnitudeS16(const std::uint8_t* bytes)
{
    // Widened to int first, so -32768 has a positive counterpart.
    return std::abs(int(load<std::int16_t>(bytes))) / 32767.0;
}

double magnitudeS32(const std::uint8_t* bytes)
{
    // Converted to double before taking the absolute value, because the lowest 32-bit integer has
    // none in its own type.
    return std::fabs(double(load<std::int32_t>(bytes))) / 2147483647.0;
}

double magnitudeFloat(const std::uint8_t* bytes)
{
    return std::fabs(load<float>(bytes));
}

double magnitudeDouble(const std::uint8_t* bytes)
{
    return std::fabs(load<double>(bytes));
}

using Magnitude = double (*)(const std::uint8_t* bytes);

// Indexed by the packed format.
constexpr Magnitude kMagnitudes[] = { magnitudeU8, magnitudeS16, magnitudeS32, magnitudeFloat, magnitudeDouble };

// A NaN sample never wins the comparison, so it cannot hide the real peak.
double peakOf(const std::uint8_t* first, int count, std::size_t stride, Magnitude magnitude)
{
    // A missing plane keeps this 0 and so reads as silence.
    double peak = 0.0;
    if (!first)
        return peak;
    for (int i = 0; i < count; ++i) {
        const double m = magnitude(first + std::size_t(i) * stride);
        if (m > peak)
            peak = m;
    }
    return peak;
}

float decibels(double magnitude)
{
    // Full scale 1.0 gives 0 dB, 0.5 about -6 dB; magnitudes above 1.0 give positive values.
    return magnitude > 0.0 ? float(20.0 * std::log10(magnitude)) : kSilenceDb;
}

} // namespace

void VxAudioPeakLevels(const SVxAudioPlanes* planes, int count, int channels, int format, SVxAudioLevels* levels)
{
    if (!planes || !levels)
        return;
    if (count <= 0) {
        *levels = SVxAudioLevels();
        return;
    }
    const int bytes = VxBytesPerSample(format);
    // An unknown format leaves levels as it was, unlike an empty run, which resets it. This must
    // precede the table lookup, which needs a valid format as index.
    if (bytes == 0)
        return;
    const Magnitude magnitude = kMagnitudes[VxPackedSampleFormat(format)];
    double left = 0.0;
    double right = 0.0;
    if (VxIsPlanarSampleFormat(format)) {
        const int planeCount = std::min(channels, SVxAudioPlanes::kMaxPlanes);
        for (int p = 0; p < planeCount; ++p) {
            const double peak = peakOf(planes->planes[p], count, std::size_t(bytes), magnitude);
            // Each plane after the first overwrites right, so the last one scanned counts. With
            // one channel, right stays 0 and reads as silence.
            if (p == 0)
                left = peak;
            else
                right = peak;
        }
    } else if (channels > 0) {
        const std::size_t frame = std::size_t(channels) * std::size_t(bytes);
        const std::uint8_t* samples = planes->planes[0];
        left = peakOf(samples, count, frame, magnitude);
        // Starts at the last channel of the first frame: six 16-bit channels make a 12-byte frame,
        // so at byte 10. The null test avoids arithmetic on a missing plane.
        if (channels > 1)
            right = peakOf(samples ? samples + frame - bytes : nullptr, count, frame, magnitude);
    }
    *levels = { { decibels(left), decibels(right), decibels(left), decibels(right) } };
}
