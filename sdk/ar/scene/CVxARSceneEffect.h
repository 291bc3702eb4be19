#pragma once

#include "CVxString.h"
#include "CVxXmlStreamAttributes.h"

#include <cstdint>
#include <vector>

class CVxARSceneDescription;
class CVxXmlStreamReader;

enum class EVxARSceneEffectKind : std::int32_t {
    Effect2D = 0,
    Effect3D = 1,
    Particle = 2,
    ShapeBeautification = 3,
    Distortion = 4,
    Makeup = 5,
    SkinColor = 6,
    CustomAvatar = 7,
    FaceMeshInt = 8,
    FaceMeshExt = 9,
};

// One sub-effect of an AR scene: what it renders, whom it follows and whether its state is kept
// per tracked target. Read from its element once, read-only afterwards; owned by its description
// (or by the context that made a stand-alone default, whose owner is null).
class CVxARSceneEffect {
public:
    virtual ~CVxARSceneEffect();

    // The object type followed: -1 undefined, 0 human face, 1 human hand, 2 animal face.
    virtual std::int32_t targetObjectType() const { return -1; }
    virtual bool isPerTargetStateControl() const { return false; }
    // Reads the kind's element from its start tag through its end tag.
    virtual void read(CVxXmlStreamReader& reader) = 0;
    // Whether what was read names something to render; the description drops the others.
    virtual bool isKept() const { return true; }

    void readCommon(const CVxXmlStreamAttributes& attributes);

    const EVxARSceneEffectKind kind;
    CVxARSceneDescription* const owner;
    CVxString name;
    bool disable = false; // the sub-effect starts switched off
    bool inplace = false;
    bool regional = false;
    float regionalFeatherWidth = 0; // never negative
    std::vector<float> regions;

protected:
    CVxARSceneEffect(EVxARSceneEffectKind kind, CVxARSceneDescription* owner);
};
