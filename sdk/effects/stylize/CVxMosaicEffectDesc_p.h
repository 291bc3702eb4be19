#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "mosaic".
class CVxMosaicEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMosaicEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
