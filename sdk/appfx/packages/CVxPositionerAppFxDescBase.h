#pragma once

#include "CVxAppFxDesc.h"

// What "Positioner" adds to its declarations: the ids of its four video effect packages become the
// description files its built-in effect loads, with whether each is a 3D storyboard.
class CVxPositionerAppFxDescBase : public CVxAppFxDesc {
public:
    void resolvePackageIds(const CVxAppFxInstance& instance, IVxEffectSettings* settings) const override;
};
