#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "fill color".
class CVxFillColorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxFillColorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
