#pragma once

#include "CVxBaseEffectDescriptor.h"

// The flags and inputs of "plugin video fx", which has no parameters of its own: the plug-in
// instance in its context has them.
class CVxPluginVideoEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPluginVideoEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
};
