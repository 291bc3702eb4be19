#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "mesh warp".
class CVxMeshWarpDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMeshWarpDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
