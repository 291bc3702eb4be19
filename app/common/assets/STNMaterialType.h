#pragma once

#include <cstdint>

// A material's classification on the material server. Plain value.
struct STNMaterialType {
    // 2 video effects, 3 captions, 4 stickers, 5 transitions, 15 compound captions, 19 templates.
    std::int32_t type = -1;
    // -1 when not set.
    std::int32_t category = -1;
    std::int32_t kind = -1;
};
