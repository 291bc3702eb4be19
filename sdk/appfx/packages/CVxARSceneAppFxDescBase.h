#pragma once

#include "CVxAppFxDesc.h"

// What "AR Scene" adds to its declarations: the ids of its scene, avatar, makeup, face-mesh and
// warp packages become the description files its built-in effect loads.
class CVxARSceneAppFxDescBase : public CVxAppFxDesc {
public:
    void resolvePackageIds(const CVxAppFxInstance& instance, IVxEffectSettings* settings) const override;
};
