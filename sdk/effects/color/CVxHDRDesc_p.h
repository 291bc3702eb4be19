#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "hdr".
class CVxHDRDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHDRDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
