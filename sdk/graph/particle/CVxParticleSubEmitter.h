#pragma once

#include "CVxParticleEmitter.h"

// A sub-emitter fired by one particle of its parent emitter: it bears around that particle's
// current position while the particle lives, and is orphaned (parent null) when it dies.
class CVxParticleSubEmitter : public CVxParticleEmitter {
public:
    CVxParticleSubEmitter(IVxParticleEmitterContext* context, SVxParticleSubEmitterDesc* description, SVxParticle* parent)
        : CVxParticleEmitter(context, description), m_subDescription(description), m_parent(parent)
    {
    }

    void Update(std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, std::int32_t burstCount,
        const CVxString& resourceFolder) override;

    const SVxParticleSubEmitterDesc* subDescription() const { return m_subDescription; }
    const SVxParticle* parent() const { return m_parent; }
    void Detach() { m_parent = nullptr; }

private:
    SVxParticleSubEmitterDesc* m_subDescription;
    SVxParticle* m_parent;
};
