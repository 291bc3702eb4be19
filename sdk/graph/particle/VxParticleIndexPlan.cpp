/*
 * Sizes the indexed draw of a vertex count and chooses the index width.
 */
#include "VxParticleIndexPlan.h"

namespace {

constexpr std::uint32_t kParticleIndexBlock = 6144;
constexpr std::uint32_t kShortIndexLimit = 65536;
constexpr std::uint32_t kShortIndexCapacity = 67584;
constexpr std::uint32_t kShortIndexDrawn = 65532;

} // namespace

SVxParticleIndexPlan VxPlanParticleIndices(std::uint32_t vertexCount, bool uint32Indices)
{
    SVxParticleIndexPlan plan;
    plan.count = vertexCount / 4 * 6;
    if (plan.count >= kShortIndexLimit && !uint32Indices) {
        // Eleven whole blocks, the first multiple that holds the drawn 65532 indices; the plan
        // keeps its default of 16-bit indices.
        plan.capacity = kShortIndexCapacity;
        plan.count = kShortIndexDrawn;
        return plan;
    }
    plan.shortIndices = plan.count < kShortIndexLimit;
    // Rounds up to whole blocks: 40000 vertices need 60000 indices and get 61440; none get 0.
    plan.capacity = (plan.count + kParticleIndexBlock - 1) / kParticleIndexBlock * kParticleIndexBlock;
    return plan;
}
