#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "noise wave".
class CVxNoiseWaveDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxNoiseWaveDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
