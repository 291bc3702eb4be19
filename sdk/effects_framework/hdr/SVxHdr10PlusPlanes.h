#pragma once

#include <cstdint>

// The planes of a 10-bit 4:2:0 frame as the HDR10+ statistics read them: luma, then the chroma
// plane or planes, each with its stride in bytes. The record does not own the samples.
struct SVxHdr10PlusPlanes {
    const std::uint8_t* planes[3] = {};
    int strides[3] = {};
};
