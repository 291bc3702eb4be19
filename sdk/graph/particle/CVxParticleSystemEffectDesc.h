#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "particle"; each use gets a CVxParticleSystemContext.
class CVxParticleSystemEffectDesc : public CVxBaseEffectDescriptor {
public:
    // Parameter ids: the description's file or its text (the file wins), the folder of its sprites
    // and masks, and the seconds over which the particles fade out before the effect ends.
    enum EParam : std::int32_t {
        kDescriptionFile = 100,
        kDescriptionString = 110,
        kResourceDir = 120,
        kTailFadingDuration = 130,
    };

    explicit CVxParticleSystemEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
