#pragma once

#include "CVxARSceneEffect.h"

// The sub-effects that render one source file over faces: a general warp description or a face
// mesh description. Dropped without a source.
class CVxARSceneSourceEffect : public CVxARSceneEffect {
public:
    std::int32_t targetObjectType() const override { return 0; }
    bool isPerTargetStateControl() const override { return perTargetStateControl; }
    void read(CVxXmlStreamReader& reader) override;
    bool isKept() const override { return !source.isEmpty(); }

    CVxString source;
    bool perTargetStateControl = false;

protected:
    using CVxARSceneEffect::CVxARSceneEffect;
};

class CVxARSceneEffectDistortion : public CVxARSceneSourceEffect {
public:
    explicit CVxARSceneEffectDistortion(CVxARSceneDescription* owner)
        : CVxARSceneSourceEffect(EVxARSceneEffectKind::Distortion, owner)
    {
    }
};

class CVxARSceneEffectFaceMeshExt : public CVxARSceneSourceEffect {
public:
    explicit CVxARSceneEffectFaceMeshExt(CVxARSceneDescription* owner)
        : CVxARSceneSourceEffect(EVxARSceneEffectKind::FaceMeshExt, owner)
    {
    }
};
