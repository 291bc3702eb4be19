#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxEffectContext.h"

class IVxVideoEffect;

// The context of a layer's sub-effect, made with the makeup context's realtime mark; null without
// the sub-effect or when it makes none.
CVxComPtr<IVxEffectContext> VxMakeMakeupSubContext(IVxVideoEffect* effect, bool realtime);
// A "storyboard3d" context for the scene file; a realtime one is evaluated once at once, drawing
// nothing, so that its scene starts loading before the first frame needs it.
CVxComPtr<IVxEffectContext> VxMakeMakeupSceneContext(IVxVideoEffect* scene, bool realtime, const CVxString& path);
