/*
 * Declares a descriptor whose overrides are protected, so code holding this type reaches them
 * through the public interface of CVxBaseEffectDescriptor, not directly.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "storyboard3d".
class CVxStoryboard3DDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxStoryboard3DDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
