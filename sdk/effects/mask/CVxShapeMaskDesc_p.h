#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "shape mask".
class CVxShapeMaskDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxShapeMaskDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // An empty region list for "Region Info", the value that keyframes start from.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
