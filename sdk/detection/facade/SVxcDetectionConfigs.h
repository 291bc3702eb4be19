#pragma once

#include <cstddef>
#include <cstdint>

// The creation records of the face and hand contexts. The human detector fills them field by field
// and passes their address, so their layout is fixed.

struct SVxcFaceConfig {
    std::int32_t detectThreads = 1;
    std::int32_t landmarkThreads = 1;
    std::int32_t trackThreads = 2;
    // 0 asynchronous (detection on the worker, tracking on the caller), 1 detection on every frame,
    // 2 detection when needed and tracking, both on the caller's thread.
    std::int32_t runMode = 0;
};

struct SVxcHandConfig {
    std::int32_t detectThreads = 1;
    std::int32_t trackThreads = 2;
    // 1 detects on every frame on the caller's thread; any other value detects on the context's
    // worker and tracks in between.
    std::int32_t runMode = 0;
};

static_assert(sizeof(SVxcFaceConfig) == 16, "SVxcFaceConfig layout");
static_assert(offsetof(SVxcFaceConfig, landmarkThreads) == 4, "SVxcFaceConfig layout");
static_assert(offsetof(SVxcFaceConfig, trackThreads) == 8, "SVxcFaceConfig layout");
static_assert(offsetof(SVxcFaceConfig, runMode) == 12, "SVxcFaceConfig layout");
static_assert(sizeof(SVxcHandConfig) == 12, "SVxcHandConfig layout");
static_assert(offsetof(SVxcHandConfig, trackThreads) == 4, "SVxcHandConfig layout");
static_assert(offsetof(SVxcHandConfig, runMode) == 8, "SVxcHandConfig layout");
