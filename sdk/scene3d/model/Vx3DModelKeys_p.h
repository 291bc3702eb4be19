#pragma once

#include "SVx3DModelRecords.h"

#include <assimp/anim.h>

#include <algorithm>
#include <cmath>

// Time mapping and key evaluation of model animations: repeat and mirror fold the time into the
// animation's wrap range; constant and linear hold or extend the end keys.

// The time in ticks folded by the animation's repeat or mirror range; other modes keep it. The key
// functions below take times mapped by it, once for all the keys of a channel.
double Vx3DWrapTicks(double ticks, const SVx3DModelAnimation& animation);

// Where a time falls among n >= 2 keys: the value is key first + (key second - key first) x factor.
struct SVx3DKeyBlend {
    unsigned first = 0;
    unsigned second = 0;
    double factor = 0;
};
// With extrapolate, linear mode extends the first and last two keys beyond the ends; otherwise
// the end keys hold.
template <typename TimeOf>
SVx3DKeyBlend Vx3DFindKeyBlend(
    unsigned count, TimeOf timeOf, double ticks, const SVx3DModelAnimation& animation, bool extrapolate);

aiVector3D Vx3DEvaluateVectorKeys(const aiVectorKey* keys, unsigned count, double ticks, const aiVector3D& fallback,
    const SVx3DModelAnimation& animation);
// Spherical interpolation of the two keys around the time, not normalised; no extrapolation.
aiQuaternion Vx3DEvaluateRotationKeys(const aiQuatKey* keys, unsigned count, double ticks, const aiQuaternion& fallback,
    const SVx3DModelAnimation& animation);
// Blends two rotations as the rotation keys do.
aiQuaternion Vx3DSlerpKeys(const aiQuaternion& a, aiQuaternion b, float factor);

namespace Vx3DModelKeysDetail {

// Within a relative tolerance of 1e-12.
inline bool sameTime(double a, double b)
{
    return std::min(std::fabs(a), std::fabs(b)) >= 1e12 * std::fabs(a - b);
}

} // namespace Vx3DModelKeysDetail

template <typename TimeOf>
SVx3DKeyBlend Vx3DFindKeyBlend(
    unsigned count, TimeOf timeOf, double ticks, const SVx3DModelAnimation& animation, bool extrapolate)
{
    const std::int32_t mode = animation.wrapMode.mode;
    const bool linear = extrapolate && mode == SVx3DModelWrapMode::Linear;
    const bool folded = mode == SVx3DModelWrapMode::Repeat || mode == SVx3DModelWrapMode::Mirror;
    if (!folded && ticks < timeOf(0)) {
        if (!linear)
            return { 0, 0, 0 };
        return { 0, 1, (ticks - timeOf(0)) / (timeOf(1) - timeOf(0)) };
    }
    if (!folded && ticks > timeOf(count - 1)) {
        if (!linear)
            return { count - 1, count - 1, 0 };
        return { count - 2, count - 1, (ticks - timeOf(count - 2)) / (timeOf(count - 1) - timeOf(count - 2)) };
    }
    // The first key whose time is not below the time.
    unsigned low = 0;
    unsigned high = count;
    while (low < high) {
        const unsigned middle = low + (high - low) / 2;
        if (timeOf(middle) < ticks)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count)
        return { count - 1, count - 1, 0 };
    if (low == 0 || Vx3DModelKeysDetail::sameTime(timeOf(low), ticks))
        return { low, low, 0 };
    return { low - 1, low, (ticks - timeOf(low - 1)) / (timeOf(low) - timeOf(low - 1)) };
}
