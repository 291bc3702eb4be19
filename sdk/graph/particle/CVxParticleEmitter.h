#pragma once

#include "IVxParticleEmitterContext.h"
#include "SVxParticle.h"
#include "SVxParticleRenderState.h"
#include "SVxParticleSystemDesc.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CVxParticleSubEmitter;

// The live instances of one sub-emitter of a description, in creation order.
struct SVxSubEmitterGroup {
    explicit SVxSubEmitterGroup(const SVxParticleEmitterDesc* description);
    ~SVxSubEmitterGroup();

    SVxParticleRenderState renderState;
    std::deque<std::unique_ptr<CVxParticleSubEmitter>> emitters;
};

// Brings one emitter of a description to life over effect time: bears particles in sub-steps of at
// most 5 ms, records their initial state and lets them die; motion in between is never integrated.
// Seeks re-simulate from a point at most two lifetimes back, so the same time gives the same
// particles. Lives on the render thread of its particle system; no lock.
class CVxParticleEmitter {
public:
    // Flags of an advance: bit 0 marks the last sub-step of the caller's advance.
    enum EFlags : std::int32_t { LastStep = 1, Advancing = 2, ContextAdvance = 3 };
    // Beyond this many live particles a description could exhaust memory.
    static constexpr std::int32_t kMaximumLiveParticles = 1000000;

    CVxParticleEmitter(IVxParticleEmitterContext* context, SVxParticleEmitterDesc* description);
    virtual ~CVxParticleEmitter();
    CVxParticleEmitter(const CVxParticleEmitter&) = delete;
    CVxParticleEmitter& operator=(const CVxParticleEmitter&) = delete;

    // Brings the emitter to timeMs; the first call only sets its start.
    void Advance(std::int32_t timeMs, std::int32_t flags, const CVxString& resourceFolder);
    // One sub-step of dtMs ending at timeMs; a burstCount above 0 bears exactly that many.
    virtual void Update(std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, std::int32_t burstCount,
        const CVxString& resourceFolder);
    void Reset();
    // Frees the particles and destroys every sub-emitter instance; groups stay.
    void Clear();
    // Advances the emitter and its sub-emitter instances, destroying the orphaned empty ones.
    static void AdvanceTree(CVxParticleEmitter* emitter, std::int32_t timeMs, const CVxString& resourceFolder);

    const SVxParticleEmitterDesc* description() const { return m_description; }
    std::int32_t lastTimeMs() const { return m_lastTimeMs; }
    const std::deque<std::unique_ptr<SVxParticle>>& particles() const { return m_particles; }
    const std::vector<std::unique_ptr<SVxSubEmitterGroup>>& subEmitterGroups() const { return m_subEmitterGroups; }
    SVxParticleRenderState& renderState() { return m_renderState; }

protected:
    // Where the particle born at a time may start and what motion it takes over.
    struct SBirthFrame {
        SVxParticleRect rect;
        float carriedVelocity[2] = { 0, 0 };
    };

    // Kills the particles past their life and fires their sub-emitters.
    void Age(std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, const CVxString& resourceFolder);
    // How many particles the sub-step bears.
    std::int32_t EmissionCount(std::int32_t dtMs, std::int32_t burstCount);
    // Bears count particles spread over the sub-step from startSeconds.
    void Bear(std::int32_t count, float startSeconds, float stepSeconds, const CVxString& resourceFolder,
        const std::function<SBirthFrame(float birthTime)>& frameAt);
    // The rectangle of width x height whose centre (rounding the half sizes toward zero) is x, y.
    SVxParticleRect EmissionRect(float x, float y) const;

    IVxParticleEmitterContext* m_context;
    SVxParticleEmitterDesc* m_description;

private:
    std::int64_t longestLifeMs() const;
    // The sub-emitters the particle fires now; those in burst mode are returned.
    std::vector<CVxParticleSubEmitter*> trigger(SVxParticle* particle, float seconds);
    void bearOne(SVxParticle* particle, float scale);

    std::int32_t m_lastTimeMs = -1;
    float m_emitAccumulator = 0;
    std::uint32_t m_spriteCounter = 0;
    float m_lastPosition[2] = { 0, 0 };
    float m_lastPositionTime = -1;
    std::uint32_t m_seed = 1;
    std::deque<std::unique_ptr<SVxParticle>> m_particles;
    SVxParticleRenderState m_renderState;
    std::vector<std::unique_ptr<SVxSubEmitterGroup>> m_subEmitterGroups;
    bool m_capLogged = false;
};
