// Time: advances, seeks, resets and the tree of sub-emitters. Births and deaths are in
// CVxParticleEmitter_birth.cpp.
#include "CVxParticleEmitter.h"

#include "CVxParticleSubEmitter.h"
#include "VxParticleNumbers_p.h"

#include <algorithm>
#include <limits>

namespace {

// Catch-up goes in strides of 20 ms, which Advance in turn cuts into sub-steps of 5 ms.
constexpr std::int64_t kEmitterCatchUpStepMs = 20;
constexpr std::int64_t kEmitterSubStepMs = 5;

} // namespace

SVxSubEmitterGroup::SVxSubEmitterGroup(const SVxParticleEmitterDesc* description)
    : renderState(description)
{
}

SVxSubEmitterGroup::~SVxSubEmitterGroup() = default;

// Groups are made in the order of description->subEmitters; trigger relies on this, as it uses one
// index for both.
CVxParticleEmitter::CVxParticleEmitter(IVxParticleEmitterContext* context, SVxParticleEmitterDesc* description)
    : m_context(context), m_description(description), m_renderState(description)
{
    Reset();
    for (const std::unique_ptr<SVxParticleSubEmitterDesc>& sub : description->subEmitters)
        m_subEmitterGroups.push_back(std::make_unique<SVxSubEmitterGroup>(sub.get()));
}

CVxParticleEmitter::~CVxParticleEmitter()
{
    Clear();
}

std::int64_t CVxParticleEmitter::longestLifeMs() const
{
    // With no positive life span the divisions in Advance give 0 lives, so a seek back replays
    // from time 0.
    if (m_description->lifeSpan <= 0)
        return std::numeric_limits<std::int32_t>::max();
    const double life = (double(m_description->lifeSpan) + m_description->lifeSpanVariation) * 1000;
    // At least 1, since Advance divides by it. A span of 2 s with a variation of 0.5 gives 2500.
    return std::max<std::int64_t>(1, VxTruncateToInt32(life));
}

void CVxParticleEmitter::Advance(std::int32_t timeMs, std::int32_t flags, const CVxString& resourceFolder)
{
    // A pass either finishes the advance or catches up by recursion to within 20 ms and loops for
    // the rest. A negative m_lastTimeMs, as Reset leaves it, skips the loop, so only the start is
    // set.
    while (m_lastTimeMs >= 0) {
        if (timeMs == m_lastTimeMs)
            return;
        const std::int64_t longest = longestLifeMs();
        const std::int64_t delta = std::int64_t(timeMs) - m_lastTimeMs;
        if (delta < 0) {
            Reset();
            // Seeking back to 7010 with a longest life of 2000 gives 3 lives: the replay starts at
            // 4000, strides to 7000, and the next pass covers the last 10 ms.
            const std::int64_t lives = timeMs / longest;
            const std::int64_t start = lives > 1 ? (lives - 1) * longest : 0;
            for (std::int64_t step = start; step < timeMs; step += kEmitterCatchUpStepMs)
                Advance(std::int32_t(step), Advancing, resourceFolder);
        } else if (delta < 1000) {
            for (std::int64_t last = m_lastTimeMs; last < timeMs;) {
                const std::int64_t step = std::min<std::int64_t>(last + kEmitterSubStepMs, timeMs);
                Update(std::int32_t(step - last), std::int32_t(step), step < timeMs ? flags & ~LastStep : flags, 0,
                    resourceFolder);
                last = step;
            }
            break;
        } else {
            // From 1000 to 9000 with a longest life of 2000 there are 4 lives, so the emitter is
            // reset and starts again at 7000. A gap of less than two lives keeps its particles and
            // is stepped through.
            const std::int64_t lives = delta / longest;
            const std::int64_t from = m_lastTimeMs;
            std::int64_t first = kEmitterCatchUpStepMs;
            if (lives > 1) {
                Reset();
                first = (lives - 1) * longest;
            }
            for (std::int64_t step = from + first; step < timeMs; step += kEmitterCatchUpStepMs)
                Advance(std::int32_t(step), Advancing, resourceFolder);
        }
        flags = ContextAdvance;
    }
    m_lastTimeMs = timeMs;
}

void CVxParticleEmitter::Reset()
{
    Clear();
    m_emitAccumulator = 0;
    m_spriteCounter = 0;
    // Taking the seed anew lets a replay repeat its draws when the context gives the same seed.
    // The state starts within 1 to 0x7ffffffe.
    m_seed = m_context->ParticleSeed() & 0x7fffffffu;
    if (m_seed == 0 || m_seed == 0x7fffffffu)
        m_seed = 1;
    m_lastTimeMs = -1;
    m_lastPosition[0] = m_lastPosition[1] = 0;
    m_lastPositionTime = -1;
}

void CVxParticleEmitter::Clear()
{
    m_particles.clear();
    for (const std::unique_ptr<SVxSubEmitterGroup>& group : m_subEmitterGroups)
        group->emitters.clear();
}

void CVxParticleEmitter::AdvanceTree(CVxParticleEmitter* emitter, std::int32_t timeMs, const CVxString& resourceFolder)
{
    // The emitter goes before its groups, because its own ageing may fire or orphan the
    // sub-emitters that the loop below visits.
    emitter->Advance(timeMs, ContextAdvance, resourceFolder);
    for (const std::unique_ptr<SVxSubEmitterGroup>& group : emitter->m_subEmitterGroups) {
        for (std::size_t i = 0; i < group->emitters.size();) {
            CVxParticleSubEmitter* sub = group->emitters[i].get();
            AdvanceTree(sub, timeMs, resourceFolder);
            // A sub-emitter whose particle still lives must stay even when empty, since the
            // particle's slot points to it. After an erase the next instance sits at i, so i does
            // not move.
            if (!sub->parent() && sub->particles().empty())
                group->emitters.erase(group->emitters.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
    }
}
