#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "displace".
class CVxDisplaceDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxDisplaceDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
