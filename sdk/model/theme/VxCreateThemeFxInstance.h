#pragma once

#include "CVxAppFxInstance.h"

#include <vector>

class IVxProjContextResources;
struct SVxThemeFxDescription;

// A new instance of the theme effect's built-in effect with the theme's values set by their
// declared types; null for "None" or an effect the context does not know (the context logs it).
// Path values are taken in themeFolder; one that leaves the asset packages' root is not set (logged).
CVxRefPtr<CVxAppFxInstance> VxCreateThemeFxInstance(
    IVxProjContextResources* resources, const CVxString& themeFolder, const SVxThemeFxDescription& fx);

// The instances of the effects, in order; effects that cannot be made are left out.
std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(IVxProjContextResources* resources,
    const CVxString& themeFolder, const std::vector<const SVxThemeFxDescription*>& effects);
// The same for a list of the theme.
std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(IVxProjContextResources* resources,
    const CVxString& themeFolder, const std::vector<SVxThemeFxDescription>& effects);
