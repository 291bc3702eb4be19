#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "mask compositor".
class CVxMaskCompositorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMaskCompositorDesc(const char* name);

    // An empty opacity array for parameter 100: every input keeps opacity 1.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
