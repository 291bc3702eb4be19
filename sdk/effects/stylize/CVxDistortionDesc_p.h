#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "distortion".
class CVxDistortionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxDistortionDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
