#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "host_gpu_copier".
class CVxHostGPUCopierDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHostGPUCopierDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
};
