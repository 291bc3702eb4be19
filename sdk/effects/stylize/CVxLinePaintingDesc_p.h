#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "line painting".
class CVxLinePaintingDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLinePaintingDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
