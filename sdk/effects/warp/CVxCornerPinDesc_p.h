#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "corner pin".
class CVxCornerPinDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCornerPinDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
