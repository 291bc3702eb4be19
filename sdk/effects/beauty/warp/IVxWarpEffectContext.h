#pragma once

#include "CVxString.h"
#include "SVxWarpControlPoint.h"
#include "VxUnknown.h"

// {C7E1EE85-9870-45F9-8ADE-CFE656F454CF}
inline constexpr IID IID_IVxWarpEffectContext
    = { 0xC7E1EE85, 0x9870, 0x45F9, { 0x8A, 0xDE, 0xCF, 0xE6, 0x56, 0xF4, 0x54, 0xCF } };

// What the context of a face warp answers besides IVxEffectContext: its control points by warp type
// and variant. Drivers (makeup, AR scenes) may call it from their own threads while the effect
// renders; every operation takes the context's lock.
class IVxWarpEffectContext : public IUnknown {
public:
    // Empties the table, then loads the file as variant 0 of warpType.
    virtual void ReloadDescriptionFile(const CVxString& path, std::int32_t warpType) = 0;
    // Empties the table, then stores the points as variant 0 of warpType.
    virtual void ResetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType) = 0;
    // Loads the file through the process's description cache and stores its points.
    virtual void LoadDescriptionFile(const CVxString& path, std::int32_t warpType, std::int32_t variant) = 0;
    // Stores a copy of the points, replacing what the variant held.
    virtual void SetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType, std::int32_t variant) = 0;
    virtual void RemoveWarpPoints(std::int32_t warpType, std::int32_t variant) = 0;

protected:
    ~IVxWarpEffectContext() = default;
};
