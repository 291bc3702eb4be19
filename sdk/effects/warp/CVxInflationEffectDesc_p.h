#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "inflation".
class CVxInflationEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxInflationEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
