#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "vr rotation".
class CVxVRRotationDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVRRotationDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
