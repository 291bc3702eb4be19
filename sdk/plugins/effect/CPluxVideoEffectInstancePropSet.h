#pragma once

#include "CPluxPropertySet.h"

class CPluxVideoEffectInstance;

// The property set of an effect instance: kPluxPropEffectDuration always reads the instance's
// current duration rather than a stored value.
class CPluxVideoEffectInstancePropSet : public CPluxPropertySet {
public:
    explicit CPluxVideoEffectInstancePropSet(CPluxVideoEffectInstance* owner);

protected:
    bool dynamicValue(std::int32_t id, std::int32_t index, CVxVariant* out) const override;

private:
    const CPluxVideoEffectInstance* const m_instance;
};
