#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CVxParticleSubEmitter;

// The sub-emitters a particle has fired, one slot per sub-emitter of its description.
struct SVxParticleSubEmitterSlots {
    // Not "slots": Qt defines that word away in the files of a unity batch that include it.
    std::vector<CVxParticleSubEmitter*> emitters;
    std::uint32_t filled = 0;
};

// One particle as it was born; its state at any age follows in closed form, as the particle
// shaders compute it. Owned by its emitter.
struct SVxParticle {
    float PositionX(float age) const { return position[0] + velocity[0] * age + 0.5f * acceleration[0] * age * age; }
    float PositionY(float age) const { return position[1] + velocity[1] * age + 0.5f * acceleration[1] * age * age; }
    float VelocityX(float age) const { return velocity[0] + acceleration[0] * age; }
    float VelocityY(float age) const { return velocity[1] + acceleration[1] * age; }
    float Size(float age) const { return startSize + age / lifeTime * (endSize - startSize); }

    float position[2] = { 0, 0 };
    float velocity[2] = { 0, 0 };
    float acceleration[2] = { 0, 0 };
    float birthTime = 0; // seconds of effect time
    float lifeTime = 0; // seconds
    float startSize = 0;
    float endSize = 0;
    std::uint8_t color[4] = { 255, 255, 255, 255 };
    float angle = 0;
    float angularVelocity = 0;
    std::uint8_t autoRotation = 0;
    std::int32_t spriteIndex = 0;
    // Null until the particle's first trigger test.
    std::unique_ptr<SVxParticleSubEmitterSlots> subEmitterSlots;
};
