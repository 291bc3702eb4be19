#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "optical compensation".
class CVxOpticalCompensationDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxOpticalCompensationDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
