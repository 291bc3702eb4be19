#pragma once

#include <cstdint>

// The parameters of the face mesh effect's internal slots, one per face-shape member: slot k reads
// its path from 1480 + 10k and its strength as the face warps' slots do (VxWarpSlotParamIds_p.h).
inline constexpr std::int32_t kVxFaceMeshFirstStrengthId = 1140;
inline constexpr std::int32_t kVxFaceMeshFirstPathId = 1480;

inline constexpr std::int32_t VxFaceMeshSlotPathId(int slot)
{
    return kVxFaceMeshFirstPathId + 10 * slot;
}

// The built-in file a slot with an empty path takes, or null for the slots without one.
const char* VxFaceMeshSlotDefaultFile(int slot);
