#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "bezier mask".
class CVxBezierMaskDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBezierMaskDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // An empty path for "Path Info", for a caller that fills it.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
