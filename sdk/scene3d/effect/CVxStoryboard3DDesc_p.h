#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "storyboard3d", and the structured values that other
// effects hand to it.
class CVxStoryboard3DDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxStoryboard3DDesc(const char* name);

    // An empty value for the object parameters 500, 1350, 1500, 1600, 1700, 1800 and 1900;
    // nothing for any other id.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;
    // The effects that the filters of image sources wrap, as the 2D storyboard names them: without
    // them every wrapped filter finds no effect and passes its picture through.
    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
