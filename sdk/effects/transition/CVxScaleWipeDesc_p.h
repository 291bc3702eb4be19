#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "scale wipe".
class CVxScaleWipeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxScaleWipeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
