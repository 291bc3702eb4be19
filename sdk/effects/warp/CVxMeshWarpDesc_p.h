#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "mesh warp".
class CVxMeshWarpDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMeshWarpDesc(const char* name);

    // An empty info for "Warp Info" (no rows, columns or units), for a caller that fills it.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
