#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "tangent field".
class CVxTangentFieldDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxTangentFieldDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
