#pragma once

#include "CVxARSceneEffect.h"

// The sub-effects without a source, which steer the 'ar scene' effect's own sub-effects of their
// purpose. Each description holds one of each kind; those the file lacks are added as defaults.
class CVxARSceneBuiltinEffect : public CVxARSceneEffect {
public:
    // The common attributes; the content is skipped.
    void read(CVxXmlStreamReader& reader) override;

protected:
    using CVxARSceneEffect::CVxARSceneEffect;
};

// One kind of them, made by the description or stand-alone by the context.
template <EVxARSceneEffectKind Kind> class CVxARSceneBuiltinEffectOf : public CVxARSceneBuiltinEffect {
public:
    explicit CVxARSceneBuiltinEffectOf(CVxARSceneDescription* owner = nullptr)
        : CVxARSceneBuiltinEffect(Kind, owner)
    {
    }
};

using CVxARSceneEffectShapeBeautification = CVxARSceneBuiltinEffectOf<EVxARSceneEffectKind::ShapeBeautification>;
using CVxARSceneEffectMakeup = CVxARSceneBuiltinEffectOf<EVxARSceneEffectKind::Makeup>;
using CVxARSceneEffectCustomAvatar = CVxARSceneBuiltinEffectOf<EVxARSceneEffectKind::CustomAvatar>;
using CVxARSceneEffectFaceMeshInt = CVxARSceneBuiltinEffectOf<EVxARSceneEffectKind::FaceMeshInt>;

// No file names it: every description gets the default.
class CVxARSceneEffectSkinColor : public CVxARSceneBuiltinEffectOf<EVxARSceneEffectKind::SkinColor> {
public:
    using CVxARSceneBuiltinEffectOf::CVxARSceneBuiltinEffectOf;

    CVxString source;
    bool flag = true; // the runtime's to interpret
};
