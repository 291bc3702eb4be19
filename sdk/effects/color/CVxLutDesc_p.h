#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "lut".
class CVxLutDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLutDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
