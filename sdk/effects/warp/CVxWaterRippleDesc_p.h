#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "water ripple".
class CVxWaterRippleDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxWaterRippleDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
