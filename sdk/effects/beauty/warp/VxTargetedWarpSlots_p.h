#pragma once

#include "VxWarpSlotParamIds_p.h"

#include <cstdint>

// The specific warp's kVxWarpSlotCount named warps, slot s having the bit value 2 << s
// ("eyeSizeWarp" 2 ... "philtrumLengthWarp" 0x400000) and its strength, variant and custom-path
// parameters.
inline constexpr std::int32_t kVxFirstWarpStrengthId = 140;
inline constexpr std::int32_t kVxFirstWarpVariantId = 310;
inline constexpr std::int32_t kVxFirstWarpCustomPathId = 480;
// The variant that selects a warp's custom description.
inline constexpr std::int32_t kVxCustomWarpVariant = 2147483647;

inline constexpr std::int32_t VxSpecificWarpBit(std::int32_t slot)
{
    return 2 << slot;
}

// The slot of a bit value, -1 for a value that is none.
std::int32_t VxSpecificWarpSlotOf(std::int32_t warpType);
std::int32_t VxSpecificWarpStrengthId(std::int32_t slot);
std::int32_t VxSpecificWarpVariantId(std::int32_t slot);
std::int32_t VxSpecificWarpCustomPathId(std::int32_t slot);
