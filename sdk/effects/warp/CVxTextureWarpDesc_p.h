#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "texture warp".
class CVxTextureWarpDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxTextureWarpDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
