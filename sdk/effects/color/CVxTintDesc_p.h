#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "tint".
class CVxTintDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxTintDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
