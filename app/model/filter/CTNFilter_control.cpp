// The detection flags of an AR scene effect, which its context takes.
#include "CTNFilter.h"

#include "CVxAppFxInstance.h"
#include "CVxLightUnknown.h"
#include "IVxARSceneContext.h"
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
    if (effectObject->QueryInterface(IID_IVxARSceneContext, &found) < 0 || !found)
        return false;
    CVxComPtr<IVxARSceneContext> context(static_cast<IVxARSceneContext*>(found));
    context->SetDetectionFlags(flags);
    return true;
}
