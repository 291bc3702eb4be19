/*
 * Creates settings through the storyboard effect and fills in two parameters, treating a success
 * code without an object as failure.
 */
#include "VxCustomAvatarSceneSettings_p.h"

#include "IVxVideoEffect.h"

CVxComPtr<IVxEffectSettings> VxCustomAvatarSceneSettings(IVxVideoEffect* storyboard, const CVxByteArray& description)
{
    IVxEffectSettings* made = nullptr;
    if (!storyboard || storyboard->CreateEffectSettings(&made) < 0 || !made)
        return {};
    CVxComPtr<IVxEffectSettings> settings(made);
    // Without a zero byte end is -1 and everything is decoded.
    const int end = description.indexOf('\0');
    settings->SetStringParam(125, CVxString::fromUtf8(end < 0 ? description : description.left(end)));
    settings->SetBooleanParam(2000, true);
    return settings;
}
