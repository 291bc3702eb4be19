#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "specific warp".
class CVxTargetedWarpEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxTargetedWarpEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
