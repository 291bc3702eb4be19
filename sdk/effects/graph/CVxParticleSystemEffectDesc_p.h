#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "particle".
class CVxParticleSystemEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxParticleSystemEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
