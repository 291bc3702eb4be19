#pragma once

#include "CVxAppFxInstance.h"

#include <vector>

class IVxProjContextResources;
struct SVxThemeFxDescription;

// A new instance of the theme effect's built-in effect with the theme's values set by their
// declared types; null for "None" or an effect the context does not know (the context logs it).
CVxRefPtr<CVxAppFxInstance> VxCreateThemeFxInstance(IVxProjContextResources* resources, const SVxThemeFxDescription& fx);

// The instances of the effects, in order; effects that cannot be made are left out.
std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(
    IVxProjContextResources* resources, const std::vector<const SVxThemeFxDescription*>& effects);
// The same for a list of the theme.
std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(
    IVxProjContextResources* resources, const std::vector<SVxThemeFxDescription>& effects);
