/*
 * Answers a read of the effect duration from the instance at that moment, and reports no dynamic
 * value for another id or index.
 */
#include "CPluxVideoEffectInstancePropSet.h"

#include "CPluxVideoEffectInstance.h"

CPluxVideoEffectInstancePropSet::CPluxVideoEffectInstancePropSet(CPluxVideoEffectInstance* owner)
    : CPluxPropertySet(owner)
    , m_instance(owner)
{
    m_answersDynamically = true;
}

bool CPluxVideoEffectInstancePropSet::dynamicValue(std::int32_t id, std::int32_t index, CVxVariant* out) const
{
    if (id != kPluxPropEffectDuration || index != 0)
        return false;
    *out = CVxVariant(m_instance->duration());
    return true;
}
