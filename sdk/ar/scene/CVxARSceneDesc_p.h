#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and sub-effects of "ar scene": 322 parameters, in groups for the single
// settings, the shape warps, the custom avatar's parts, the makeup layers and the face-mesh members.
class CVxARSceneDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxARSceneDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;

private:
    void declareShapeWarps();
    void declareAvatarParts();
    void declareMakeupLayers();
    void declareFaceMeshMembers();
};
