#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "fast blur".
class CVxFastBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxFastBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
