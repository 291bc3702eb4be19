#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "vortex".
class CVxVortexDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVortexDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
