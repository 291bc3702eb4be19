#pragma once

#include <cstdint>

// Where the samples of an audio buffer lie: plane 0 only for a packed format, one plane per
// channel (at most eight) for a planar one, unused entries null. lineSize is the bytes of one
// plane. The record does not own the samples; copied by value.
struct SVxAudioPlanes {
    static constexpr int kMaxPlanes = 8;

    std::uint8_t* planes[kMaxPlanes] = {};
    int lineSize = 0;
};
