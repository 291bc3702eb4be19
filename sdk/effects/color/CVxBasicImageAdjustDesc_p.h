#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "basicimageadjust".
class CVxBasicImageAdjustDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBasicImageAdjustDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
