#pragma once

#include "CVxStoryboard3DObjectBase.h"

// The parameter names each kind composes its transform from, made once: the parameter sets
// remember their lookups by the name's text, so the same strings every frame are found at once.

// Translation, rotation, scale and anchor: layers and axes.
const SVxStoryboard3DTransformNames& VxStoryboard3DFullTransformNames();
// Translation, rotation and anchor: cameras.
const SVxStoryboard3DTransformNames& VxStoryboard3DCameraTransformNames();
// Translation only: point lights.
const SVxStoryboard3DTransformNames& VxStoryboard3DPointLightTransformNames();
// Rotation and translation: directional lights.
const SVxStoryboard3DTransformNames& VxStoryboard3DDirectionalLightTransformNames();
