#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "highpass".
class CVxHighpassDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHighpassDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
