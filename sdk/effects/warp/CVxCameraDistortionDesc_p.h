#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "camera distortion".
class CVxCameraDistortionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCameraDistortionDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
