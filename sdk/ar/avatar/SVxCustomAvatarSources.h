#pragma once

#include "SVxCustomAvatarDescriptionEntry.h"
#include "SVxCustomAvatarMaterialEntry.h"

class CVxStoryboard3dAbstractor;
class IVxVideoEffect;

// What a custom avatar context takes from its effect at every update: the two registries that the
// effect's instances share parts and materials through, the 3D sub-effect and the effect's two base
// scenes (its lights, added to every avatar, and its camera, added while no camera part is loaded).
// None is owned; any may be null.
struct SVxCustomAvatarSources {
    SVxCustomAvatarDescriptionEntry::Cache* parts = nullptr;
    SVxCustomAvatarMaterialEntry::Cache* materials = nullptr;
    IVxVideoEffect* storyboard = nullptr;
    CVxStoryboard3dAbstractor* lights = nullptr;
    CVxStoryboard3dAbstractor* camera = nullptr;
};
