#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "alpha glow".
class CVxAlphaGlowDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAlphaGlowDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
