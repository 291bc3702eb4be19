// Births, deaths and the firing of sub-emitters within one sub-step.
#include "CVxMessageLogger.h"
#include "CVxParticleEmitter.h"
#include "CVxParticleSubEmitter.h"
#include "VxParticleNumbers_p.h"
#include "VxParticleRandom.h"

#include <algorithm>

namespace {

// The bytes of a channel C + (r - C) x variation.
std::uint8_t birthChannel(float base, float variation, float random)
{
    return ParticleChannelByte(base + (random - base) * variation);
}

bool birthConditionHolds(const SVxParticleConditionDesc& condition, const SVxParticle& particle, float seconds)
{
    const float age = seconds - particle.birthTime;
    // The threshold is a fraction of the life: 0.5 with a life of 2 s holds from age 1 s. The
    // divisor is never zero, as bearOne keeps lifeTime at 0.001 or more.
    if (condition.mode == SVxParticleConditionDesc::Life)
        return age / particle.lifeTime >= condition.threshold;
    if (condition.mode != SVxParticleConditionDesc::InRectangle)
        return false;
    // The particle counts as a square of its current size around its position, and touching edges
    // are enough: size 10 at x 100 spans 95 to 105 and meets a rectangle whose left is 105.
    const float size = particle.Size(age);
    const float left = particle.PositionX(age) - size / 2;
    const float bottom = particle.PositionY(age) - size / 2;
    return left <= condition.right && left + size >= condition.left && bottom <= condition.top
        && bottom + size >= condition.bottom;
}

} // namespace

void CVxParticleEmitter::Update(
    std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, std::int32_t burstCount, const CVxString& resourceFolder)
{
    // Ageing comes first so that dead particles free their places before EmissionCount measures
    // the room left.
    Age(dtMs, timeMs, flags, resourceFolder);
    const float start = float(timeMs - dtMs) / 1000;
    float x = m_description->offsetX;
    float y = m_description->offsetY;
    IVxParticleEmitterContext::SMotion motion;
    if (!m_description->name.isEmpty())
        motion = m_context->EmitterMotion(m_description->name, start);
    if (motion.hasPosition) {
        x = motion.x;
        y = motion.y;
    }
    SBirthFrame frame;
    if (motion.hasVelocity) {
        frame.carriedVelocity[0] = motion.velocityX;
        frame.carriedVelocity[1] = motion.velocityY;
    } else if (m_lastPositionTime >= 0 && m_lastPositionTime != start) {
        // With no velocity given, it is the distance since the previous sub-step over the time
        // between: from x 100 to 101 in 0.005 s is 200 per second. Reset sets the last time to -1,
        // so a jump across a reset is not taken for motion.
        frame.carriedVelocity[0] = (x - m_lastPosition[0]) / (start - m_lastPositionTime);
        frame.carriedVelocity[1] = (y - m_lastPosition[1]) / (start - m_lastPositionTime);
    }
    // Stored before the early return, so that sub-steps without births still keep the difference
    // up to date.
    m_lastPosition[0] = x;
    m_lastPosition[1] = y;
    m_lastPositionTime = start;
    const std::int32_t count = EmissionCount(dtMs, burstCount);
    if (count <= 0)
        return;
    frame.rect = EmissionRect(x, y);
    Bear(count, start, float(dtMs) / 1000, resourceFolder, [&frame](float) { return frame; });
}

SVxParticleRect CVxParticleEmitter::EmissionRect(float x, float y) const
{
    SVxParticleRect rect;
    // A width of 5 around x 10 gives 8 to 13, as half of 5 is taken as 2; building right from left
    // keeps the full width.
    rect.left = x - float(m_description->width / 2);
    rect.right = rect.left + float(m_description->width);
    rect.bottom = y - float(m_description->height / 2);
    rect.top = rect.bottom + float(m_description->height);
    return rect;
}

void CVxParticleEmitter::Age(
    std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, const CVxString& resourceFolder)
{
    // A burst passes flags 0; its sub-emitter has just been made and has no particles to age.
    if (flags == 0 && m_description->maximumEmitted <= 0)
        return;
    const float seconds = float(timeMs) / 1000;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        SVxParticle* particle = m_particles[i].get();
        // Death comes 1 ms early: born at 1 s with a life of 2 s, a particle is gone from about
        // 2.999 s.
        bool alive = seconds < particle->birthTime + particle->lifeTime - 0.001f;
        if (alive) {
            const std::vector<CVxParticleSubEmitter*> bursts = trigger(particle, seconds);
            // The burst bears now, while its parent pointer is still set; the particle that fired
            // it then dies in this same pass.
            for (CVxParticleSubEmitter* burst : bursts)
                burst->Update(dtMs, timeMs, 0, burst->subDescription()->burstCount, resourceFolder);
            alive = bursts.empty();
        }
        if (!alive) {
            // Sub-emitters hold a bare pointer to this particle, so they must be detached before
            // it is freed. They live on until their own particles are gone and AdvanceTree drops
            // them.
            if (particle->subEmitterSlots) {
                for (CVxParticleSubEmitter* sub : particle->subEmitterSlots->emitters) {
                    if (sub)
                        sub->Detach();
                }
            }
            m_particles[i].reset();
            continue;
        }
        // Survivors close up in birth order. Only the owning pointer moves, so the particle
        // addresses that sub-emitters hold stay valid.
        if (kept != i)
            m_particles[kept] = std::move(m_particles[i]);
        ++kept;
    }
    m_particles.resize(kept);
}

std::vector<CVxParticleSubEmitter*> CVxParticleEmitter::trigger(SVxParticle* particle, float seconds)
{
    std::vector<CVxParticleSubEmitter*> bursts;
    const auto& subs = m_description->subEmitters;
    if (subs.empty())
        return bursts;
    // There is one slot for each described sub-emitter. A filled slot stays filled while the
    // particle lives, so a sub-emitter fires at most once per particle.
    if (!particle->subEmitterSlots) {
        particle->subEmitterSlots = std::make_unique<SVxParticleSubEmitterSlots>();
        particle->subEmitterSlots->emitters.assign(subs.size(), nullptr);
    }
    SVxParticleSubEmitterSlots& fired = *particle->subEmitterSlots;
    if (fired.filled == fired.emitters.size())
        return bursts;
    for (std::size_t k = 0; k < subs.size(); ++k) {
        if (fired.emitters[k])
            continue;
        const auto& conditions = subs[k]->conditions;
        // One condition that holds is enough; a sub-emitter without conditions never fires.
        const bool fires = std::any_of(conditions.begin(), conditions.end(),
            [&](const SVxParticleConditionDesc& condition) { return birthConditionHolds(condition, *particle, seconds); });
        if (!fires)
            continue;
        auto sub = std::make_unique<CVxParticleSubEmitter>(m_context, subs[k].get(), particle);
        fired.emitters[k] = sub.get();
        ++fired.filled;
        if (subs[k]->burstMode)
            bursts.push_back(sub.get());
        // The group becomes the owner, while the slot and bursts keep the bare address, which the
        // move does not change.
        m_subEmitterGroups[k]->emitters.push_back(std::move(sub));
    }
    return bursts;
}

std::int32_t CVxParticleEmitter::EmissionCount(std::int32_t dtMs, std::int32_t burstCount)
{
    const CVxString& name = m_description->name;
    // A pause stops bursts too, and returns before the accumulator is touched, so no backlog
    // builds up.
    if (!name.isEmpty() && m_context->IsEmitterPaused(name))
        return 0;
    std::int64_t count = burstCount;
    if (burstCount <= 0) {
        const float rateScale = name.isEmpty() ? 1.0f : m_context->EmitterRateScale(name);
        // Fractions carry over: a rate of 100 at scale 1 adds 0.5 per 5 ms sub-step, so a particle
        // is born every second sub-step. Bursts leave the accumulator alone.
        const float accumulated = m_emitAccumulator + float(m_description->emitRate) * rateScale * float(dtMs) / 1000;
        if (!(accumulated >= 1)) {
            m_emitAccumulator = accumulated;
            return 0;
        }
        count = VxTruncateToInt32(accumulated);
        // The whole part is taken off before the limits below apply, so births they cut are
        // dropped, not made up later.
        m_emitAccumulator = accumulated - float(count);
    }
    const std::int64_t live = std::int64_t(m_particles.size());
    // The maximum counts living particles, not births so far. The count may fall to zero or below,
    // which both Update methods take as no births.
    if (m_description->maximumEmitted > 0)
        count = std::min<std::int64_t>(count, m_description->maximumEmitted - live);
    if (count > kMaximumLiveParticles - live) {
        // Logged once in the emitter's lifetime, as Reset leaves m_capLogged set.
        if (!m_capLogged)
            CVxMessageLogger().error("Emitter %s keeps at most %d live particles",
                m_description->name.toUtf8().constData(), int(kMaximumLiveParticles));
        m_capLogged = true;
        count = kMaximumLiveParticles - live;
    }
    return std::int32_t(count);
}

void CVxParticleEmitter::Bear(std::int32_t count, float startSeconds, float stepSeconds,
    const CVxString& resourceFolder, const std::function<SBirthFrame(float birthTime)>& frameAt)
{
    const float scale = m_description->name.isEmpty() ? 1.0f : m_context->EmitterSizeScale(m_description->name);
    const float movement = m_description->velocityFromMovement;
    for (std::int32_t i = 0; i < count; ++i) {
        auto particle = std::make_unique<SVxParticle>();
        // Births spread evenly with both ends included: 3 from 1 s over 0.005 s come at 1, 1.0025
        // and 1.005. Treating the first apart also keeps a single birth from dividing by zero.
        const float birth = i == 0 ? startSeconds : startSeconds + float(i) / float(count - 1) * stepSeconds;
        const SBirthFrame frame = frameAt(birth);
        // All draws advance the one m_seed, so the order of the sampling here and in bearOne
        // decides every value; moving a draw changes the particles that follow.
        const auto position = m_description->shape.SamplePosition(frame.rect, &m_seed, resourceFolder);
        particle->position[0] = position.first;
        particle->position[1] = position.second;
        const auto velocity = m_description->velocity.Sample(&m_seed);
        particle->velocity[0] = velocity.first;
        particle->velocity[1] = velocity.second;
        if (movement != 0) {
            particle->velocity[0] += frame.carriedVelocity[0] * movement;
            particle->velocity[1] += frame.carriedVelocity[1] * movement;
        }
        const auto acceleration = m_description->acceleration.Sample(&m_seed);
        particle->acceleration[0] = acceleration.first;
        particle->acceleration[1] = acceleration.second;
        particle->birthTime = birth;
        bearOne(particle.get(), scale);
        m_particles.push_back(std::move(particle));
    }
}

void CVxParticleEmitter::bearOne(SVxParticle* particle, float scale)
{
    const SVxParticleEmitterDesc& d = *m_description;
    particle->lifeTime = std::max(0.001f, ParticleVary(d.lifeSpan, d.lifeSpanVariation, ParticleRandom(&m_seed)));
    particle->startSize = std::max(1.0f, ParticleVary(d.size, d.sizeVariation, ParticleRandom(&m_seed)) * scale);
    // A negative end size keeps the start size for the whole life. A given one is scaled but,
    // unlike the start size, has no minimum of 1.
    particle->endSize = d.endSize >= 0 ? d.endSize * scale : particle->startSize;
    if (d.hasColor) {
        const float red = ParticleRandom(&m_seed);
        const float green = ParticleRandom(&m_seed);
        const float blue = ParticleRandom(&m_seed);
        const float alpha = ParticleRandom(&m_seed);
        particle->color[0] = birthChannel(d.color[0], d.colorVariation + d.redVariation, red);
        particle->color[1] = birthChannel(d.color[1], d.colorVariation + d.greenVariation, green);
        particle->color[2] = birthChannel(d.color[2], d.colorVariation + d.blueVariation, blue);
        // The base is a product: an alpha of 0.5 and a colour alpha of 0.8 give 0.4 before
        // variation.
        particle->color[3] = birthChannel(d.alpha * d.color[3], d.alphaVariation, alpha);
    }
    if (d.hasRotation) {
        particle->autoRotation = d.autoRotation ? 1 : 0;
        particle->angle = ParticleVary(d.rotation, d.rotationVariation, ParticleRandom(&m_seed));
        particle->angularVelocity = ParticleVary(d.rotationVelocity, d.rotationVelocityVariation, ParticleRandom(&m_seed));
    }
    const std::uint32_t sources = std::uint32_t(d.sources.size());
    if (sources <= 1)
        return;
    if (d.randomSource) {
        m_seed = ParticleNextState(m_seed);
        particle->spriteIndex = std::int32_t(m_seed % sources);
        return;
    }
    // Sources take turns: with 3 of them the index runs 0, 1, 2, 0.
    particle->spriteIndex = std::int32_t(m_spriteCounter);
    m_spriteCounter = (m_spriteCounter + 1) % sources;
}
