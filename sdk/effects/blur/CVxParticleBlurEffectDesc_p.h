#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "particle blur".
class CVxParticleBlurEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxParticleBlurEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
