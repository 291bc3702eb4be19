#pragma once

#include "CPluxVideoEffectInstance.h"
#include "CVxEvent.h"

// Carries an instance released on another thread to the host's thread, where DestroyInstance runs.
class CPluxCloseVideoEffectInstanceEvent : public CVxEvent {
public:
    static constexpr int kType = 1001;

    explicit CPluxCloseVideoEffectInstanceEvent(CPluxVideoEffectInstance* instance)
        : CVxEvent(kType)
        , m_instance(VxPluxRetain(instance))
    {
    }

    CPluxVideoEffectInstance* instance() const { return m_instance.get(); }

private:
    const CVxRefPtr<CPluxVideoEffectInstance> m_instance;
};
