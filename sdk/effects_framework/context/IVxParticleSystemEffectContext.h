#pragma once

#include "CVxString.h"
#include "VxUnknown.h"

#include <map>
#include <utility>

// {E84CCC12-706D-41D5-8C1B-35510F5259E2}
inline constexpr IID IID_IVxParticleSystemEffectContext
    = { 0xE84CCC12, 0x706D, 0x41D5, { 0x8C, 0x1B, 0x35, 0x51, 0x0F, 0x52, 0x59, 0xE2 } };

// The emitter paths of a particle system effect object, asked for by
// IID_IVxParticleSystemEffectContext: each named emitter follows (x, y) points by time. An effect
// object that is no particle system answers no such interface (none does yet).
class IVxParticleSystemEffectContext : public IUnknown {
public:
    using EmitterPaths = std::map<CVxString, std::map<float, std::pair<float, float>>>;

    // Adds the point at time to the emitter's path, the emitter made when it has none.
    virtual void AddEmitterPathPoint(const CVxString& emitter, float time, float x, float y) = 0;
    // A copy of every emitter's path.
    virtual EmitterPaths GetEmitterPaths() const = 0;

protected:
    ~IVxParticleSystemEffectContext() = default;
};
