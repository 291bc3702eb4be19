/*
 * Ties an effect instance's lifetime to its model object, giving its effect objects back on detach
 * or, failing that, on destruction.
 */
#include "CVxProjAppFx.h"

#include "CVxAppFxDesc.h"
#include "IVxProjTimelineHost.h"

CVxProjAppFx::CVxProjAppFx(CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjObject(resources, type)
    , m_instance(instance)
{
    // Adds the object's own reference, leaving the caller's untouched.
    if (instance)
        instance->addRef();
}

CVxProjAppFx::~CVxProjAppFx()
{
    // Still set only if detach never ran; no host is at hand here, so null is passed.
    if (m_instance)
        m_instance->detachEffect(nullptr);
}

CVxByteArray CVxProjAppFx::getFxName() const
{
    if (isDetached() || !m_instance)
        return CVxByteArray();
    return m_instance->descriptor()->getName();
}

CVxByteArray CVxProjAppFx::getBuiltinEffectName() const
{
    if (isDetached() || !m_instance)
        return CVxByteArray();
    return m_instance->descriptor()->getBuiltinEffectName();
}

void CVxProjAppFx::detach(IVxProjTimelineHost* context)
{
    if (m_instance) {
        m_instance->detachEffect(context);
        // Clearing the pointer keeps a second detach, or the destructor, from handing the effects
        // back again.
        m_instance.reset();
    }
    CVxProjObject::detach(context);
}
