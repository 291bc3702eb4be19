#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "distortion correction".
class CVxDistortionCorrectionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxDistortionCorrectionDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
