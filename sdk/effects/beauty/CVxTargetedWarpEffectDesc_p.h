#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "specific warp".
class CVxSpecificWarpEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSpecificWarpEffectDesc(const char* name);

    // A new, empty face set for parameter 100; nothing for other ids.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
