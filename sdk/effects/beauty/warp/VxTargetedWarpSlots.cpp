/*
 * Finds the slot of a warp's bit value and the parameter ids of a slot; custom-path ids lie ten
 * apart, so slot 2 has 480 + 20 = 500.
 */
#include "VxTargetedWarpSlots_p.h"

std::int32_t VxSpecificWarpSlotOf(std::int32_t warpType)
{
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot) {
        if (VxSpecificWarpBit(slot) == warpType)
            return slot;
    }
    return -1;
}

std::int32_t VxSpecificWarpStrengthId(std::int32_t slot)
{
    return VxWarpSlotParamId(kVxFirstWarpStrengthId, slot);
}

std::int32_t VxSpecificWarpVariantId(std::int32_t slot)
{
    return VxWarpSlotParamId(kVxFirstWarpVariantId, slot);
}

std::int32_t VxSpecificWarpCustomPathId(std::int32_t slot)
{
    return kVxFirstWarpCustomPathId + 10 * slot;
}
