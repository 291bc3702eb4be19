/*
 * Keeps one process-wide feature mask in an atomic; relaxed order suffices because it publishes no
 * other data.
 */
#include "QelFeatureMask_p.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_maskedFeatures { 0 };

} // namespace

std::uint64_t QelMaskedFeatures()
{
    return g_maskedFeatures.load(std::memory_order_relaxed);
}

void QelSetMaskedFeatures(std::uint64_t mask)
{
    g_maskedFeatures.store(mask, std::memory_order_relaxed);
}

bool QelIsFeatureMasked(std::int32_t feature)
{
    // The range test comes first because shifting by a negative count or by 64 and more is
    // undefined.
    return feature >= 0 && feature < 64 && (QelMaskedFeatures() >> feature & 1u) != 0;
}
