#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gaussian blur".
class CVxGaussianBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGaussianBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
