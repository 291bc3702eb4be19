#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "static frame".
class CVxStaticFrameDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxStaticFrameDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
