#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "skin mask".
class CVxSkinMaskEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSkinMaskEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
