#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "luminance transition".
class CVxLuminanceTransitionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLuminanceTransitionDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    void DeclareParams() override;
};
