#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "master keyer".
class CVxMasterKeyerDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMasterKeyerDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
