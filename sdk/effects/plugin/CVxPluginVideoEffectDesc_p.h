#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "plugin video fx".
class CVxPluginVideoEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPluginVideoEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
};
