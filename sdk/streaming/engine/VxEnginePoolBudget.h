#pragma once

#include <cstdint>

// Frame-pool byte budgets of one component, in bytes of whole frames of the engine's largest frame
// class (the first of the creation flags 0x100, 0x10, 0x4 that is set, else 1920 by 1080).
struct SVxEnginePoolBudget {
    std::int64_t primary = 0;
    std::int64_t secondary = 0;
};

// kind 1 video source, 4 video processor, 8 file writer, anything else nothing. A pool size above
// ten frames is shared out between the components; otherwise each gets its fixed count of frames.
SVxEnginePoolBudget VxEnginePoolBudget(std::uint32_t engineFlags, std::int64_t poolSize, std::int32_t kind);
