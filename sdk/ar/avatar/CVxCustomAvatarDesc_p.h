#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "custom avatar".
class CVxCustomAvatarDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCustomAvatarDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // A CVxCustomAvatarAlignmentInfo for id 500, nothing for another id.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
