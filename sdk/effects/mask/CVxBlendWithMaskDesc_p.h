#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "blend with mask".
class CVxBlendWithMaskDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBlendWithMaskDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
