#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "general warp".
class CVxGeneralWarpEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGeneralWarpEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
