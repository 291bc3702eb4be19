#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "dir blur".
class CVxDirBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxDirBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
