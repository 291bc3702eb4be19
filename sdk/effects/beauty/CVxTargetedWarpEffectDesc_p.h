#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "specific warp".
class CVxSpecificWarpEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSpecificWarpEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
