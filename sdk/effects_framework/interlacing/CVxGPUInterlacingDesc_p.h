#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gpu_interlacing".
class CVxGPUInterlacingDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGPUInterlacingDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
};
