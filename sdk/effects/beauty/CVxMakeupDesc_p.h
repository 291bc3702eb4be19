#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "makeup".
class CVxMakeupDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMakeupDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;
    void DeclareParams() override;
};
