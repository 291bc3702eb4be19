#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "color offset".
class CVxColorOffsetDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxColorOffsetDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
