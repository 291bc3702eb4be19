#pragma once

#include <cstddef>

// Channel packing over elements of any size, shared by the float kernels and the byte conversions of
// the layout converter. A group holds Lanes channels of one pixel; the lanes of a last incomplete
// group are zero.

// Planar channels (planeSize elements each) to groups of Lanes.
template <std::size_t Lanes, typename T>
void packPlanarToGroups(T* dst, const T* src, std::size_t planeSize, std::size_t channels)
{
    const std::size_t groups = (channels + Lanes - 1) / Lanes;
    for (std::size_t group = 0; group < groups; ++group) {
        T* plane = dst + group * planeSize * Lanes;
        for (std::size_t j = 0; j < planeSize; ++j) {
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                const std::size_t c = group * Lanes + lane;
                plane[j * Lanes + lane] = c < channels ? src[c * planeSize + j] : T();
            }
        }
    }
}

// Groups of 4 back to planar channels, dropping the padding lanes.
template <typename T> void unpackC4ToPlanar(T* dst, const T* src, std::size_t planeSize, std::size_t channels)
{
    for (std::size_t c = 0; c < channels; ++c) {
        const T* plane = src + (c / 4) * planeSize * 4 + c % 4;
        for (std::size_t j = 0; j < planeSize; ++j)
            dst[c * planeSize + j] = plane[j * 4];
    }
}

// Channels interleaved per pixel to groups of 4.
template <typename T> void packInterleavedToC4(T* dst, const T* src, std::size_t planeSize, std::size_t channels)
{
    const std::size_t groups = (channels + 3) / 4;
    for (std::size_t group = 0; group < groups; ++group) {
        for (std::size_t j = 0; j < planeSize; ++j) {
            T* unit = dst + (group * planeSize + j) * 4;
            for (std::size_t lane = 0; lane < 4; ++lane) {
                const std::size_t c = group * 4 + lane;
                unit[lane] = c < channels ? src[j * channels + c] : T();
            }
        }
    }
}

// Groups of 4 back to channels interleaved per pixel.
template <typename T> void unpackC4ToInterleaved(T* dst, const T* src, std::size_t planeSize, std::size_t channels)
{
    for (std::size_t j = 0; j < planeSize; ++j) {
        for (std::size_t c = 0; c < channels; ++c)
            dst[j * channels + c] = src[((c / 4) * planeSize + j) * 4 + c % 4];
    }
}
