/*
 * Completes a flag word group by group: 0x1 becomes 0x29 and 0x11 becomes 0x31.
 */
#include "VxHumanFeatureFlags.h"

std::uint64_t VxNormalizeModelFlags(std::uint64_t flags)
{
    if (!(flags & VxHumanFeature::ModeMask))
        flags |= VxHumanFeature::ModeVideo;
    if (!(flags & VxHumanFeature::VariantMask))
        flags |= VxHumanFeature::VariantA;
    return flags;
}
