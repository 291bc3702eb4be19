#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "video echo".
class CVxVideoEchoDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVideoEchoDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    // An empty opacity array for 300, an empty colour array for 400.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;
    void DeclareParams() override;
};
