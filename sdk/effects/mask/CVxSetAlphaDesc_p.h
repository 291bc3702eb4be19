#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "set alpha".
class CVxSetAlphaDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSetAlphaDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
