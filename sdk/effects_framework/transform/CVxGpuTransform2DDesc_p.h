#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gpu_transform2d".
class CVxGpuTransform2DDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGpuTransform2DDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
