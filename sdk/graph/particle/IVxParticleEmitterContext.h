#pragma once

#include "CVxString.h"

#include <cstdint>

// What an emitter asks of the particle system it runs in: the seed, and the controls set per
// emitter name. Asked on the render thread only, inside the system's steps.
class IVxParticleEmitterContext {
public:
    // An emitter position the system drives from outside, and its velocity when known.
    struct SMotion {
        bool hasPosition = false;
        float x = 0;
        float y = 0;
        bool hasVelocity = false;
        float velocityX = 0;
        float velocityY = 0;
    };

    virtual ~IVxParticleEmitterContext() = default;

    virtual std::uint32_t ParticleSeed() const = 0;
    virtual bool IsEmitterPaused(const CVxString& name) const = 0;
    // 1 when none is set.
    virtual float EmitterRateScale(const CVxString& name) const = 0;
    virtual float EmitterSizeScale(const CVxString& name) const = 0;
    virtual SMotion EmitterMotion(const CVxString& name, float seconds) const = 0;
};
