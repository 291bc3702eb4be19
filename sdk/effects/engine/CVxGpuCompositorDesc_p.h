#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gpu_compositor".
class CVxGpuCompositorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGpuCompositorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
