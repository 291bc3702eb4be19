#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "surface blur".
class CVxSurfaceBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSurfaceBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
