#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "gpu_positioner".
class CVxGpuPositionerDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGpuPositionerDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // A new, empty mask region for parameter 3800.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
