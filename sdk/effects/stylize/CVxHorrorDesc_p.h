#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "horror".
class CVxHorrorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHorrorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
