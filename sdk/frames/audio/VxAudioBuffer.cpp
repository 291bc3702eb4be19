/*
 * Does the byte arithmetic for packed and planar audio. Sizing and layout share VxAudioBufferSize,
 * so the plane starts match the allocated size when both get the same arguments; copying and
 * filling share describeRun, which reduces either layout to a number of planes and a byte step.
 */
#include "VxAudioBuffer.h"

#include "VxSampleFormat.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::int64_t kLineGranularity = 32;

std::int64_t roundedLineSize(std::int64_t bytes)
{
    // Adding 31 and clearing the low five bits rounds up: 100 becomes 131, then 128, while 96
    // stays 96. The mask works only for a power of two.
    return (bytes + kLineGranularity - 1) & ~(kLineGranularity - 1);
}

// The planes a run of samples touches and the bytes one sample of the run takes in each.
struct SSampleRun {
    int planeCount;
    std::size_t unit;
};

// Stereo 16-bit gives one plane with a unit of 4 when packed, two planes with a unit of 2 when
// planar. False means nothing to process, and run is then not set.
bool describeRun(int count, int channels, int format, SSampleRun* run)
{
    const int bytes = VxBytesPerSample(format);
    if (count <= 0 || channels <= 0 || bytes == 0)
        return false;
    if (VxIsPlanarSampleFormat(format))
        *run = { std::min(channels, SVxAudioPlanes::kMaxPlanes), std::size_t(bytes) };
    else
        *run = { 1, std::size_t(channels) * std::size_t(bytes) };
    return true;
}

} // namespace

std::int64_t VxAudioBufferSize(int channels, int count, int format, int* lineSize)
{
    std::int64_t line = 0;
    std::int64_t size = 0;
    if (channels >= 0 && count >= 0) {
        const bool planar = VxIsPlanarSampleFormat(format);
        const std::int64_t samplesPerPlane = planar ? std::int64_t(count) : std::int64_t(count) * channels;
        // For 1001 stereo 16-bit samples, packed needs 4004 bytes, rounded to 4032; planar needs
        // 2002 per plane, rounded to 2016, and 4032 in total.
        line = roundedLineSize(samplesPerPlane * VxBytesPerSample(format));
        // Zeroing the line here also makes the size 0 and keeps the int cast below in range.
        if (line > INT_MAX)
            line = 0;
        size = planar ? line * channels : line;
    }
    if (lineSize)
        *lineSize = int(line);
    return size;
}

void VxLayoutAudioPlanes(SVxAudioPlanes* planes, std::uint8_t* buffer, int channels, int count, int format)
{
    if (!planes)
        return;
    *planes = SVxAudioPlanes();
    VxAudioBufferSize(channels, count, format, &planes->lineSize);
    if (!buffer)
        return;
    // More than eight planar channels get only eight pointers, since the record has no room for
    // more.
    const int planeCount = VxIsPlanarSampleFormat(format) ? std::clamp(channels, 0, SVxAudioPlanes::kMaxPlanes) : 1;
    for (int p = 0; p < planeCount; ++p)
        planes->planes[p] = buffer + std::ptrdiff_t(p) * planes->lineSize;
}

void VxCopyAudioSamples(const SVxAudioPlanes* source, const SVxAudioPlanes* target, int sourceOffset, int targetOffset,
    int count, int channels, int format)
{
    SSampleRun run;
    if (!source || !target || sourceOffset < 0 || targetOffset < 0 || !describeRun(count, channels, format, &run))
        return;
    for (int p = 0; p < run.planeCount; ++p) {
        if (!source->planes[p] || !target->planes[p])
            continue;
        std::memcpy(target->planes[p] + std::size_t(targetOffset) * run.unit,
            source->planes[p] + std::size_t(sourceOffset) * run.unit, std::size_t(count) * run.unit);
    }
}

void VxFillAudioSilence(const SVxAudioPlanes* planes, int offset, int count, int channels, int format)
{
    SSampleRun run;
    if (!planes || offset < 0 || !describeRun(count, channels, format, &run))
        return;
    // Unsigned 8-bit samples rest at 128. For signed integers and floating point, all bytes zero
    // is the value zero, so one memset serves every format.
    const bool unsignedSamples = VxPackedSampleFormat(format) == VxSampleFormatU8;
    for (int p = 0; p < run.planeCount; ++p) {
        if (planes->planes[p])
            std::memset(planes->planes[p] + std::size_t(offset) * run.unit, unsignedSamples ? 128 : 0,
                std::size_t(count) * run.unit);
    }
}
