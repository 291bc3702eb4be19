#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "spiral blur".
class CVxSpiralBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSpiralBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
