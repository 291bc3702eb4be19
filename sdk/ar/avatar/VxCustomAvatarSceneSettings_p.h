#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"

class IVxVideoEffect;

// A new settings object of the avatar's 3D scene showing the description text (up to its first zero
// byte, as UTF-8) in realtime mode; null when the scene makes none.
CVxComPtr<IVxEffectSettings> VxCustomAvatarSceneSettings(IVxVideoEffect* storyboard, const CVxByteArray& description);
