#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "zoom blur".
class CVxZoomBlurDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxZoomBlurDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
