#pragma once

#include <cstdint>

// The face warps have 22 slots. The parameters of the first 17 step their ids by ten; the five
// slots added later take the ids right after the 17th. Path parameters step by ten throughout.
inline constexpr std::int32_t kVxWarpSlotCount = 22;

inline constexpr std::int32_t VxWarpSlotParamId(std::int32_t firstId, std::int32_t slot)
{
    constexpr std::int32_t steppedSlots = 17;
    if (slot < steppedSlots)
        return firstId + 10 * slot;
    return firstId + 10 * (steppedSlots - 1) + (slot - steppedSlots + 1);
}
