#pragma once

#include "CVxARSceneEffect.h"

#include <map>

// How an event steers one emitter of a particle sub-effect.
struct SVxARSceneEmitterControl {
    CVxString name;
    std::int32_t place = 0; // 0 none, 1 left, 2 right
    bool enabled = false;
    float threshold = 0; // never negative, like the two below
    float rateGain = 0;
    float progress = 0;
    std::int32_t type = 0; // 0 none, 1 "actInc", 2 "actDec"
};

// Particles over each target, with a description for each of the four frame rotations.
class CVxARSceneEffectParticle : public CVxARSceneEffect {
public:
    explicit CVxARSceneEffectParticle(CVxARSceneDescription* owner);

    std::int32_t targetObjectType() const override { return targetObjectTypeValue; }
    void read(CVxXmlStreamReader& reader) override;
    bool isKept() const override { return !sources.empty(); }

    std::int32_t particleType = 0; // 0 default, 1 eye, 2 mouth
    std::map<std::int32_t, CVxString> sources; // rotation 0-3: 0, 90, 180, 270 degrees
    std::vector<SVxARSceneEmitterControl> emitters;
    std::int32_t targetObjectTypeValue = 0;
};
