#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "matte".
class CVxMatteDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMatteDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
