#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "shape".
class CVxShapeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxShapeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
