// The control word of an AR scene effect.
#include "CTNFilter.h"

#include "CVxAppFxInstance.h"
#include "CVxLightUnknown.h"
#include "IVxARSceneControl.h"
#include "IVxEffectContext.h"

bool CTNFilter::setEffectControlFlags(std::int32_t flags)
{
    if (!m_instance)
        return false;
    CVxComPtr<IVxEffectContext> effectObject;
    m_instance->getEffectObject(&effectObject, true);
    if (!effectObject)
        return false;
    void* found = nullptr;
    if (effectObject->QueryInterface(IID_IVxARSceneControl, &found) < 0 || !found)
        return false;
    CVxComPtr<IVxARSceneControl> control(static_cast<IVxARSceneControl*>(found));
    control->SetControlFlags(flags);
    return true;
}
