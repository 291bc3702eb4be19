#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "seg mask smoothing".
class CVxSegMaskSmoothingDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSegMaskSmoothingDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
