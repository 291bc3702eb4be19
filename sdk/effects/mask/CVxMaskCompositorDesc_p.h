#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "mask compositor".
class CVxMaskCompositorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMaskCompositorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
