#pragma once

#include "CVxString.h"
#include "IVxEffectSettings.h"
#include "SVxMakeupLayers.h"

class IVxVideoEffect;
struct SVxMakeupFrameState;

// The settings each makeup layer gives the sub-effect that draws it, on a fresh settings object of
// that sub-effect; null when it gives none, and the layer is then neither prepared nor drawn.
// Without a frame state (the prepare step) only what loads the layer's description is set. path is
// the layer's description or scene file, already resolved inside its package.

// "storyboard3d" for a package layer of kind 3D.
CVxComPtr<IVxEffectSettings> VxMakeupPackage3DSettings(IVxVideoEffect* scene, const CVxString& path,
    const SVxMakeupPackageLayerSet& set, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState* state,
    std::int32_t faceId);
// "storyboard3d" for a custom layer of kind 3D.
CVxComPtr<IVxEffectSettings> VxMakeupCustom3DSettings(IVxVideoEffect* scene, const SVxCustomMakeupLayerSet& set,
    const SVxCustomMakeupLayer& layer, const SVxMakeupFrameState* state, std::int32_t faceId);
// "general warp" for a distortion layer.
CVxComPtr<IVxEffectSettings> VxMakeupDistortionSettings(
    IVxVideoEffect* warp, const CVxString& path, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState* state);
// "storyboard" for a 2D layer.
CVxComPtr<IVxEffectSettings> VxMakeup2DSettings(
    IVxVideoEffect* storyboard, const CVxString& path, const CVxString& typeName, const SVxMakeupFrameState* state);
// "local highlight" for a highlight layer.
CVxComPtr<IVxEffectSettings> VxMakeupHighlightSettings(
    IVxVideoEffect* highlight, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState& state);
// "lut" for a custom colour-lookup layer; path is its table file, resolved.
CVxComPtr<IVxEffectSettings> VxMakeupLutSettings(IVxVideoEffect* lut, const CVxString& path,
    const SVxCustomMakeupLayerSet& set, const SVxCustomMakeupLayer& layer, const SVxMakeupFrameState& state);

// The frame's current time, start 0 and no end.
void VxSetMakeupTimes(IVxEffectSettings* settings, const SVxMakeupFrameState& state);
