#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "liquefaction".
class CVxLiquefactionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLiquefactionDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
