#include "VxBuiltinSubEffect_p.h"

#include "VxBuiltinEffects.h"

CVxComPtr<IVxVideoEffect> VxBuiltinSubEffect(
    IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, const char* name)
{
    IVxVideoEffect* found = nullptr;
    effect->GetSubEffect(name, &found);
    if (found)
        return CVxComPtr<IVxVideoEffect>(found);
    if (CreateBuiltinVideoEffect(name, manager, creationFlag, &found) < 0 || !found)
        return {};
    effect->SetSubEffect(name, found);
    return CVxComPtr<IVxVideoEffect>(found);
}
