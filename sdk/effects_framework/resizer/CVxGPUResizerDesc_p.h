#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gpu_resizer".
class CVxGPUResizerDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGPUResizerDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
