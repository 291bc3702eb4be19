#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "multi bezier mask".
class CVxMultiBezierMaskDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMultiBezierMaskDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // An empty mask list for parameter 100, for a caller that fills it.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
