#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "pixel gap fill".
class CVxPixelGapFillDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPixelGapFillDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
