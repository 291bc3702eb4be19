#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "line stroking".
class CVxLineStrokingEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLineStrokingEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
