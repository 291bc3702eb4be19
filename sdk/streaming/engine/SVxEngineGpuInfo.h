#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// What the engine learnt of its GPU at creation, from a rendering context of the video source's
// parameters; the defaults stay when no context answered.
struct SVxEngineGpuInfo {
    CVxByteArray identification;
    std::int32_t sizeLimit = 4096;
    bool capability = false;
};
