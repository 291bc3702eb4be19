#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "vignette".
class CVxVignetteEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVignetteEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
