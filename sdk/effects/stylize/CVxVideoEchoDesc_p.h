#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "video echo".
class CVxVideoEchoDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVideoEchoDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
