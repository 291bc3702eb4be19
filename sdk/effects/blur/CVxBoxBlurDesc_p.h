#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "box blur".
class CVxBoxBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBoxBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
