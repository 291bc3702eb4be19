#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "crop".
class CVxCropEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCropEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
