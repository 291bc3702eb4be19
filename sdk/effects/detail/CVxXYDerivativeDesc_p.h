#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "xy derivative".
class CVxXYDerivativeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxXYDerivativeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
