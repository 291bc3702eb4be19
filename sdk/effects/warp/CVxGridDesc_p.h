#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "grid".
class CVxGridDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGridDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
